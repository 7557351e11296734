/*
 * Works out armour levels afresh for each hit. The three body locations share Location_Level,
 * which gets a member pointer to the worn spot and a maker for its log line. Location_Level sums
 * the piece's improvement, its definition's armour level and its level against the damage type,
 * and adds the monster definition's type level for a being without a connection. It then rolls
 * that sum and applies ARMOR PENALTY and MAGIC ARMOR. The magic level instead averages the three
 * pieces' magic levels before its roll, and every draw comes from CombatDraw.
 */
#include "combat/armor_level.h"

#include <initializer_list>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/combat_draws.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "monsters/monster_armor_level.h"
#include "players/player_record.h"

namespace {

constexpr float kGapChance = 0.95f;

// The level of one location; on an error the line is logged and the level
// reached so far (0 before the roll, the rolled level after it) is answered.
template <class LogLine>
std::int16_t Location_Level(std::int16_t slot, std::int16_t damageType, ItemRecord PlayerRecord::*spot,
                            LogLine logLine) {
  std::int16_t level = 0;
  try {
    const PlayerRecord& p = PlayerAt(slot);
    const ItemRecord& item = p.*spot;
    std::int16_t unrolled = 0;
    if (item.ItemID != 0) {
      unrolled = Add16(Add16(item.MagicWeaponDamage, ItemDefs.at(item.ItemID).ArmorLevel),
                       modItem_Type_Armor_Level(item.ItemID, damageType));
    }
    // Applies even with nothing worn, so such a being's own definition gives it armour.
    if (p.ConnectionIndex == NoConnection) {
      unrolled = Add16(unrolled, modMonster_Type_Armor_Level(p.MonsterNo, damageType));
    }
    level = Armor_Roll(unrolled);
    // Applied after the roll, so penalty and magic armour are never cut down or lost in a gap:
    // nothing worn with a penalty of 10 gives -10.
    level = Add16(Sub16(level, p.ArmorPenalty), p.MagicArmor);
  } catch (...) {
    LogErrorLine(logLine(CurrentErrorDescription()));
  }
  return level;
}

}  // namespace

std::int16_t Armor_Roll(std::int16_t level) {
  if (level <= 0) return level;
  // The first draw decides the gap: only a draw above 0.95 leaves one, so a draw of exactly 0.95
  // still holds.
  if (CombatDraw() > kGapChance) return 0;
  const double s = CombatDraw();
  // Level 20 with a draw of 0.5 gives 2.5 + 15 = 17.5, which rounds to the even 18; a draw near 1
  // gives the whole 20.
  return CInt16(RoundHalfEven(level * 0.25 * s + level * 0.75));
}

std::int16_t modPlayer_Armor_Level(std::int16_t slot, std::int16_t DamageType) {
  // The chest and head log a fixed line, while the leg's line also carries the error's
  // description.
  return Location_Level(slot, DamageType, &PlayerRecord::ChestArmor, FixedLine("Error_modPlayer_Armor_Level"));
}

std::int16_t modPlayer_Head_Armor_Level(std::int16_t slot, std::int16_t DamageType) {
  return Location_Level(slot, DamageType, &PlayerRecord::HeadArmor, FixedLine("Error_modPlayer_Head_Armor_Level"));
}

std::int16_t modPlayer_Leg_Armor_Level(std::int16_t slot, std::int16_t DamageType) {
  return Location_Level(slot, DamageType, &PlayerRecord::LegArmor, [](const std::string& description) {
    return std::string("Error_modPlayer_Leg_Armor_Level : ").append(description);
  });
}

std::int16_t modPlayer_Magic_Armor_Level(std::int16_t slot) {
  std::int16_t level = 0;
  try {
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t worn = 0;
    for (const ItemRecord* item : {&p.ChestArmor, &p.HeadArmor, &p.LegArmor}) {
      if (item->ItemID == 0) continue;
      // Each piece adds its definition's magic level plus twice its improvement: a helm of 7
      // improved by 4 gives 15.
      worn = Add16(worn, Add16(ItemDefs.at(item->ItemID).MagicArmorLevel, Mul16(2, item->MagicWeaponDamage)));
    }
    // Averaged over the three locations, so 15 becomes 5 before the roll; a sum of 0 or less is
    // not rolled and draws nothing.
    if (worn > 0) level = Armor_Roll(CInt16(RoundHalfEven(worn / 3.0)));
    // Both spells count double against magic: a rolled 5 with a penalty of 1 and MAGIC ARMOR 3
    // gives 5 - 2 + 6 = 9.
    level = Add16(Sub16(level, Mul16(2, p.ArmorPenalty)), Mul16(2, p.MagicArmor));
    if (level < 0) level = 0;
  } catch (...) {
    LogErrorLine("Error_modPlayer_Magic_Armor_Level");
  }
  return level;
}
