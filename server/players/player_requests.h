// Stand-in until the character's own rules are built: looking does nothing.
#pragma once

#include <cstdint>

void modPlayer_Look(std::int16_t index, std::int16_t target);
