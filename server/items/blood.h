// Blood left where a creature was hurt.
#pragma once

#include <cstdint>

void modItem_Drop_Blood(std::int16_t damage, std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t victim);
