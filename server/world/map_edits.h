// Map edits of the administrators' tools.
#pragma once

#include <cstdint>
#include <string>

void modWorld_Add_Stream(std::int16_t x, std::int16_t y, bool sendUpdates);
