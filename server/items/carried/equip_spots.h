// The equipment spots of a character: which record each is, the code by which
// the client names it, and the location codes that tell the client an item
// was put there (put code) or left it (take code, always one higher).
#pragma once

#include <cstdint>

#include "items/item_record.h"

struct PlayerRecord;

// The inventory's pair of location codes.
inline constexpr std::int32_t InventoryPutCode = 2;
inline constexpr std::int32_t InventoryTakeCode = 3;

struct EquipSpotRow {
  std::int16_t EquipSpot;   // 0..13, the record's place in PlayerRecord
  std::uint8_t EquipCode;   // 50..63 as a move request names it
  std::int32_t PutCode;
  bool ViewUpdate;          // others see this spot on the character
  ItemRecord& Record(PlayerRecord& p) const;
  std::int32_t TakeCode() const { return PutCode + 1; }
};

// The spot a code names; nullptr for 54, 58 and codes outside 50..63.
const EquipSpotRow* Equip_Spot_For_Code(std::int32_t equipCode);
