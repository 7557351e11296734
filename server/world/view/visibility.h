// Who may be shown to whom: hidden characters, administrators on secret
// accounts and tames seen by their owners.
#pragma once

#include <cstdint>

// -1 when the shown slot may appear in the view of the viewer's slot.
std::int16_t modWorld_Can_Show_Player(std::int16_t viewer, std::int16_t shown);
