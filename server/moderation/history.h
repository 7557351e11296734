#pragma once

#include <cstdint>
#include <string>

void modHistory_Init();
void modHistory_Save();
void modHistory_Clean();
// A line of the area history at that place.
void modHistory_Log(const std::string& text, std::int16_t x, std::int16_t y, std::int16_t level);
