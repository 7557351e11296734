// The words item.ini uses for coded fields, and their codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct ItemClassCode {
  std::int16_t Class;
  std::int16_t Group;  // the default group: minus the word's place in the list
};

// Each takes a word already trimmed and upper-cased; nothing for an unknown word.
std::optional<ItemClassCode> Item_Class_Code(std::string_view word);
std::optional<std::int16_t> Item_Size_Code(std::string_view word);       // "TINY" 1 .. "EXTRA LARGE" 5
std::optional<std::int16_t> Item_Armor_Spot_Code(std::string_view word);  // "HEAD" 1 .. "FEET" 5
std::optional<std::int16_t> Item_Fish_Depth_Code(std::string_view word);  // "ALL"/"*" 0 .. "DEEP" 5
std::optional<std::int16_t> Item_Trap_Effect_Code(std::string_view word);  // "MONSTER" 1 .. "EXPLODE" 17

struct ElevationRange {
  std::int16_t Low;
  std::int16_t High;
};
// "LOW", "MEDIUM", "HIGH", "VERYHIGH".
std::optional<ElevationRange> Item_Growth_Elevation_Range(std::string_view word);
