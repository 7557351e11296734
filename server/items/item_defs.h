#pragma once

#include <cstdint>

#include "base/checked_table.h"

// Item classes the world's movement rules look for.
inline constexpr std::int16_t ItemClassRaft = 22;
inline constexpr std::int16_t ItemClassBridge = 23;
// Classes a character may wield.
inline constexpr std::int16_t ItemClassWeapon = 4;
inline constexpr std::int16_t ItemClassWand = 11;

// Stand-in until the item definitions are built: only the fields that item
// creation, movement and the view read. The item.ini reader fills the table,
// indexed by definition number from 0.
struct ItemDef {
  std::int16_t Defined = 0;
  std::int16_t Class = 0;
  std::int16_t NotMovable = 0;
  std::int16_t Destroyable = 0;       // another item may take its cell
  std::int16_t BlockMovement = 0;
  std::int16_t DoNotBlockPlayer = 0;  // blocks monsters but lets characters through
  std::int16_t WearImage = 0;         // the look a character wearing it shows
  std::int16_t DefaultQuality = 0;
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int16_t TotalUses = 0;
  std::int16_t WeaponDurability = 0;
  std::int16_t ArmorDurability = 0;
  // Read by new characters, entering the world and the body temperature.
  std::int16_t StarterSkill1 = 0;
  std::int16_t StarterSkill2 = 0;
  std::int16_t StarterSkill3 = 0;
  std::int16_t StarterSkill4 = 0;
  std::int16_t StarterQty = 0;
  std::int16_t Rarity = 0;  // a rune's number for rune items
  std::int16_t DeleteOnDeath = 0;
  std::int16_t Warmth = 0;
};

extern CheckedTable<ItemDef> ItemDefs;

void modItem_Init(std::int16_t reload);
