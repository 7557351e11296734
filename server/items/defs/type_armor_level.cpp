/*
 * Picks one armour level from the item's definition by damage type; type 7 takes the weaker of cut
 * and thrust, so CutAL 5 and ThrustAL 3 give 3.
 */
#include "items/defs/type_armor_level.h"

#include <algorithm>

#include "items/defs/item_defs.h"

std::int16_t modItem_Type_Armor_Level(std::int16_t itemID, std::int16_t damageType) {
  const ItemDef& d = ItemDefs.at(itemID);
  switch (damageType) {
    case 1:
      return d.CutAL;
    case 2:
      return d.BashAL;
    case 3:
      return d.ThrustAL;
    case 4:
      return d.FireAL;
    case 5:
      return d.ColdAL;
    case 6:
      return d.ElectricAL;
    case 7:
      return std::min(d.CutAL, d.ThrustAL);
    default:
      return 0;
  }
}
