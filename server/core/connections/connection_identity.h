// Each connection slot carries a serial that changes whenever a new connection
// takes the slot, so delayed work can tell the slot's current peer from the old one.
#pragma once

#include <cstdint>

std::uint32_t Connection_Serial(std::int16_t index);
