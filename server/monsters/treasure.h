#pragma once

#include <cstdint>
#include <string>

void modTreasure_Init();
// The index of the treasure group named text ("<name>"), -1 when none has that name.
std::int16_t modTreasure_ID(const std::string& text);
// Rolls one entry of treasure group `group` and, with place, puts its item at
// (x, y, level) and shows it. The item's index, or 0.
std::int32_t modTreasure_Drop(std::int16_t group, std::int16_t x, std::int16_t y, std::int16_t level, bool place);
// True when item itemID is an entry of treasure group `group`.
bool modTreasure_In_Group(std::int16_t group, std::int16_t itemID);
