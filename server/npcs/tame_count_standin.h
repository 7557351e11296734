// Stand-in until the tames issue builds the count beside the other tame services.
#pragma once

#include <cstdint>

// How many monsters have the owner of that UUID as their tamer.
std::int16_t modTame_Count(std::int32_t ownerUUID);
