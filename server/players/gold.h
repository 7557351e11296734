// Paying with the gold a character carries.
#pragma once

#include <cstdint>

// -1 when the slot carried at least amount gold and it was taken from his
// gold stacks, first slot first; 0 (and nothing taken) when he has less.
std::int16_t modPlayer_Reduce_Gold(std::int16_t slot, std::int32_t amount);
