// Stub until combat lands: the worn chest armour's level, its bonus and its
// level against the type, minus the penalty, plus magic armour; no armour
// roll and no level of a monster's own.
#include "combat/armor_level.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"

std::int16_t modPlayer_Armor_Level(std::int16_t slot, std::int16_t DamageType) {
  try {
    const PlayerRecord& p = PlayerAt(slot);
    std::int32_t level = 0;
    if (p.ChestArmor.ItemID != 0) {
      const ItemDef& d = ItemDefs.at(p.ChestArmor.ItemID);
      const std::int16_t byType[] = {0, d.CutAL, d.BashAL, d.ThrustAL, d.FireAL, d.ColdAL, d.ElectricAL};
      level = p.ChestArmor.MagicWeaponDamage + d.ArmorLevel;
      if (DamageType >= 1 && DamageType <= 6) level += byType[DamageType];
    }
    return CInt16(level - p.ArmorPenalty + p.MagicArmor);
  } catch (...) {
    LogErrorLine("Error_modPlayer_Armor_Level");
    return 0;
  }
}
