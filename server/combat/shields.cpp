/*
 * Computes how much a defender's shield and parrying weapon hold against a blow, and carries out a
 * shield-breaking blow. modPlayer_Shield_AL adds up the unrolled levels and passes a positive
 * total through Armor_Roll; a zero or negative total, or an error, yields 0.
 * modPlayer_Break_Shield removes a shield-class shield and refreshes the burden, bonus and stats
 * that depend on it; without one, it wears down a parrying weapon instead.
 */
#include "combat/shields.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armed_bonus.h"
#include "combat/armor_level.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skill_values.h"

namespace {
// Cap on the parry a weapon adds, and the item slot number sent when the emptied shield slot is
// reported.
constexpr std::int16_t kMaxParry = 20;
constexpr std::int32_t kShieldEmptied = 15;
}  // namespace

std::int16_t modPlayer_Shield_AL(std::int16_t slot, std::int16_t DamageType) {
  std::int16_t level = 0;
  try {
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t unrolled = 0;
    // Only a shield-class item counts here: its MagicWeaponDamage, its ArmorLevel and its level
    // against DamageType.
    if (p.Shield.ItemID != 0 && ItemDefs.at(p.Shield.ItemID).Class == ItemClassShield) {
      unrolled = Add16(Add16(p.Shield.MagicWeaponDamage, ItemDefs.at(p.Shield.ItemID).ArmorLevel),
                       modItem_Type_Armor_Level(p.Shield.ItemID, DamageType));
    }
    if (p.Weapon.ItemID != 0) {
      const ItemDef& w = ItemDefs.at(p.Weapon.ItemID);
      if (w.WeaponAL > 0) {
        // A parrying weapon adds a twentieth of a skill roll, rounded half to even, capped at 20:
        // a roll of 250 gives 12.5, so 12, and a roll of 500 gives 25, so 20.
        std::int16_t parry = CInt16(RoundHalfEven(modPlayer_Skill_Roll(slot, w.CombatSkill) / 20.0));
        if (parry > kMaxParry) parry = kMaxParry;
        unrolled = Add16(unrolled, parry);
      }
      // Any wielded weapon adds its level against DamageType, whether it parries or not.
      unrolled = Add16(unrolled, modItem_Type_Armor_Level(p.Weapon.ItemID, DamageType));
    }
    if (unrolled > 0) level = Armor_Roll(unrolled);
  } catch (...) {
    LogErrorLine(std::string("Error_modPlayer_Shield_AL : ").append(CurrentErrorDescription()));
  }
  return level;
}

void modPlayer_Break_Shield(std::int16_t defender, std::int16_t attacker, std::int16_t amount) {
  Guard("modPlayer_Break_Shield", [&] {
    PlayerRecord& d = PlayerAt(defender);
    if (d.Shield.ItemID > 0 && ItemDefs.at(d.Shield.ItemID).Class == ItemClassShield) {
      const ItemDef& shield = ItemDefs.at(d.Shield.ItemID);
      const std::string item = shield.Name.Trimmed();
      Send_V_Text(d.ConnectionIndex, std::string("Your ").append(item).append(" has been broken!!!"), 3, 0);
      Send_V_Text(PlayerAt(attacker).ConnectionIndex,
                  std::string("You broke ").append(d.Name.Trimmed()).append("'s ").append(item).append("!!!"), 18, 0);
      // The slot is blanked before it is sent, so the client is shown the empty shield slot.
      d.Shield = BlankItem;
      modItem_Send_Item(defender, d.Shield, kShieldEmptied, 0);
      // The shield's weight and any bonus it gave go with it.
      d.Burden = Sub32(d.Burden, shield.Burden);
      // Burden is kept from going below 0.
      if (d.Burden < 0) d.Burden = 0;
      modPlayer_Calc_Armed_Bonus(defender);
      modPlayer_Send_Stats2(defender);
      return;
    }
    // Without a shield, a parrying weapon takes amount as wear; otherwise nothing changes.
    if (d.Weapon.ItemID > 0 && ItemDefs.at(d.Weapon.ItemID).WeaponAL > 0) {
      d.Weapon.WeaponWear = Add16(d.Weapon.WeaponWear, amount);
    }
  });
}
