#pragma once

#include <cstdint>

#include <vector>

#include "base/checked_table.h"
#include "base/fixed_text.h"

// Item classes the world's movement rules look for.
inline constexpr std::int16_t ItemClassWall = 3;
inline constexpr std::int16_t ItemClassRaft = 22;
inline constexpr std::int16_t ItemClassBridge = 23;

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
  FixedText Name{30};
  std::int16_t Rarity = 0;
  std::int16_t SkillReq = 0;  // the mining difficulty of an ore
  std::int16_t Artifact = 0;  // artifact cells a new mining map gets
};

extern CheckedTable<ItemDef> ItemDefs;

// The ores and artifacts by item id, from position 0; the position of the most
// common ore (-1 for none) and the sum of the ores' rarities.
extern std::vector<std::int16_t> OreItems;
extern std::int16_t CommonOreIndex;
extern std::int32_t OreRarityTotal;
// The ores the newcomers' island yields, found by name.
extern std::int16_t DirtPileItemID, CoalItemID, CopperOreItemID, GoldOreItemID, TurquoiseItemID, SilverOreItemID,
    GraniteRockItemID, IronOreItemID;

void modItem_Init(std::int16_t reload);
