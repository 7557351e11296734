#include "items/carried/equip_spots.h"

#include "players/player_record.h"

namespace {

// 54 and 58 would name the two spare records, which nothing may hold.
constexpr EquipSpotRow kSpots[] = {
    {0, 50, 4, true},    // head armour
    {1, 51, 6, true},    // chest armour
    {2, 52, 29, false},  // ammunition
    {3, 53, 9, true},    // leg armour
    {5, 57, 16, false},  // clothes
    {7, 55, 12, true},   // weapon or wand
    {8, 56, 14, true},   // shield
    {9, 59, 19, false},  // neck
    {10, 60, 21, false}, // wrist
    {11, 61, 23, false}, // wrist
    {12, 62, 25, false}, // finger
    {13, 63, 27, false}, // finger
};

}  // namespace

ItemRecord& EquipSpotRow::Record(PlayerRecord& p) const { return EquipmentSpot(p, EquipSpot); }

const EquipSpotRow* Equip_Spot_For_Code(std::int32_t equipCode) {
  for (const EquipSpotRow& row : kSpots) {
    if (row.EquipCode == equipCode) return &row;
  }
  return nullptr;
}
