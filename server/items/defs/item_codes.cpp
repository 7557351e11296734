/*
 * Maps the upper-cased words of item.ini's coded fields to numbers by a linear search through
 * small constant tables, giving std::nullopt for an unknown word. Find serves every table except
 * the class one, which also needs the word's position to derive the default group.
 */
#include "items/defs/item_codes.h"

#include <array>
#include <utility>

namespace {

// Returns the code of the first entry whose name equals word; a table is scanned in full only when
// the word is absent.
template <class T, std::size_t N>
std::optional<T> Find(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view word) {
  for (const auto& [name, code] : table)
    if (name == word) return code;
  return std::nullopt;
}

}  // namespace

std::optional<ItemClassCode> Item_Class_Code(std::string_view word) {
  // The default group counts the words in this order, which is not the order
  // of the class numbers the client knows.
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 29> kWords{{
      {"PLANT", 1},        {"EARTH", 2},         {"WALL", 3},           {"WEAPON", 4},       {"ARMOR", 5},
      {"SHIELD", 12},      {"FOOD", 6},          {"FIRE", 7},           {"NORMAL", 8},       {"MONEY", 9},
      {"VENDOR", 10},      {"WAND", 11},         {"CAVEUP", 13},        {"CAVEDOWN", 14},    {"ORE", 15},
      {"AMMO", 16},        {"JEWELRYNECK", 17},  {"JEWELRYWRIST", 18},  {"JEWELRYFINGER", 19}, {"SLOT", 20},
      {"RUNE", 21},        {"RAFT", 22},         {"BRIDGE", 23},        {"TRAP", 24},        {"CONTAINER", 25},
      {"CLOTHECHEST", 27}, {"BALL", 28},         {"GOAL", 29},          {"FISH", 26},
  }};
  // Group is minus the word's place counted from 1. For example, "SHIELD" is sixth, so it gives
  // Class 12 and Group -6, and "FISH" is last, so it gives Class 26 and Group -29.
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (kWords[i].first == word) return ItemClassCode{kWords[i].second, static_cast<std::int16_t>(-(static_cast<int>(i) + 1))};
  }
  return std::nullopt;
}

// Sizes run 1 to 5 in the order of the words; "EXTRA LARGE" keeps its inner space.
std::optional<std::int16_t> Item_Size_Code(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 5> kWords{
      {{"TINY", 1}, {"SMALL", 2}, {"MEDIUM", 3}, {"LARGE", 4}, {"EXTRA LARGE", 5}}};
  return Find(kWords, word);
}

std::optional<std::int16_t> Item_Armor_Spot_Code(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 5> kWords{
      {{"HEAD", 1}, {"CHEST", 2}, {"HANDS", 3}, {"LEGS", 4}, {"FEET", 5}}};
  return Find(kWords, word);
}

// "ALL" and "*" are two spellings that both give depth 0.
std::optional<std::int16_t> Item_Fish_Depth_Code(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 7> kWords{{{"ALL", 0},
                                                                                    {"*", 0},
                                                                                    {"SHALLOW", 1},
                                                                                    {"SHALLOW/MEDIUM", 2},
                                                                                    {"MEDIUM", 3},
                                                                                    {"MEDIUM/DEEP", 4},
                                                                                    {"DEEP", 5}}};
  return Find(kWords, word);
}

std::optional<std::int16_t> Item_Trap_Effect_Code(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t>, 17> kWords{{
      {"MONSTER", 1}, {"DAMAGE", 2},  {"WARP", 3},      {"TRIGGER", 4},    {"HERO", 5},          {"NOVA", 6},
      {"ICE", 7},     {"BLIND", 8},   {"HEAL", 9},      {"REVIVE", 10},    {"ITEMSPAWN", 11},    {"ITEMTRANSFORM", 12},
      {"ATTUNE", 13}, {"TEXT", 14},   {"MANA", 15},     {"HISTORY", 16},   {"EXPLODE", 17},
  }};
  return Find(kWords, word);
}

// Neighbouring ranges share a bound: LOW ends at 110, where MEDIUM begins, and so on up to 200.
std::optional<ElevationRange> Item_Growth_Elevation_Range(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, ElevationRange>, 4> kWords{
      {{"LOW", {0, 110}}, {"MEDIUM", {110, 120}}, {"HIGH", {120, 130}}, {"VERYHIGH", {130, 200}}}};
  return Find(kWords, word);
}
