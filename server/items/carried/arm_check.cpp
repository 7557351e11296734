/*
 * Decides whether an item may go into an equipment spot. modItem_Arm_Check maps the spot code to a
 * test for that kind of item, and each test tells the character why it refused. The quantity rule
 * runs last, so its message can follow another refusal. Characters without perks face caps on
 * armor level, weapon rating and wand power.
 */
#include "items/carried/arm_check.h"

#include <algorithm>
#include <string>

#include "accounts/admin/account_admin.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"

namespace {

// Armor spot values from the definitions: head 1, chest 2, legs 4. Armor of spot 3 or 5 matches no
// code here and is never accepted.
constexpr std::int16_t kArmorHead = 1;
constexpr std::int16_t kArmorChest = 2;
constexpr std::int16_t kArmorLegs = 4;
constexpr std::int16_t kMaxArmorLevel = 15;
constexpr std::int16_t kMaxWeaponRating = 120;
constexpr float kMaxWandPower = 2.0f;
// The skill purpose that marks a magic skill.
constexpr std::int16_t kMagicPurpose = 3;
// Each point of magic weapon damage needs 20 points of combat skill, so magic 3 needs 60.
constexpr std::int16_t kSkillPerMagicDamage = 20;

void Tell(const PlayerRecord& p, const std::string& text) { Send_Text(p.ConnectionIndex, text, 6); }

// A quantity above 1 refuses and sends its text even when result is already false, so both
// messages can reach the character.
bool Quantity_Rule(const PlayerRecord& p, const ItemRecord& item, bool result) {
  if (item.Quantity > 1) {
    Tell(p, "Item quantity must be 1");
    return false;
  }
  return result;
}

bool Armor_Fits(std::int16_t Index, const ItemDef& d, std::int16_t armorSpot, const ItemRecord& item) {
  const PlayerRecord& p = PlayerAt(Index);
  if (d.Class != ItemClassArmor || d.ArmorSpot != armorSpot) return false;
  if (!modItem_SkillReq(Index, item)) return false;
  // Perks lift the cap, and an armor level of exactly 15 passes.
  if (p.Perks == 0 && d.ArmorLevel > kMaxArmorLevel) {
    modMisc_Negative_Perk_Msg(p.ConnectionIndex, "This armors AL is over 15.");
    return false;
  }
  return Quantity_Rule(p, item, true);
}

// The damage a weapon deals per ten time units, magic damage included. A
// definition without an attack speed has no rating: the weapon is refused
// rather than rated infinite.
bool Weapon_Rating(const ItemDef& d, const ItemRecord& item, std::int16_t& rating) {
  // A weapon without magic damage keeps the rating from its definition as it is.
  const std::int16_t m = item.MagicWeaponDamage;
  if (m < 1) {
    rating = CInt16(d.WeaponRating);
    return true;
  }
  if (d.AttackSpeed == 0) return false;
  // With DamageLow 1, DamageHigh 2, magic 3, no poison and attack speed 1: a = 2.5, b = (2.5 + 5)
  // / 2 = 3.75, and the rating is 10 * 3.75 = 37.5 before CInt16.
  const float a = static_cast<float>(d.DamageLow) + static_cast<float>(m) / 2.0f;
  const float b = (a + static_cast<float>(d.DamageHigh + m)) / 2.0f + static_cast<float>(d.PoisonDamage);
  rating = CInt16(10.0 / static_cast<double>(d.AttackSpeed) * static_cast<double>(b));
  return true;
}

// Refusals that end the test before the quantity rule answer nothing more.
enum class Verdict { Pass, Refused, Ended };

Verdict Weapon_Verdict(std::int16_t Index, const ItemDef& d, const ItemRecord& item) {
  const PlayerRecord& p = PlayerAt(Index);
  // modItem_SkillReq sends its own refusal text, so this ends without the quantity rule.
  if (!modItem_SkillReq(Index, item)) return Verdict::Ended;
  if (p.Perks == 0) {
    std::int16_t rating = 0;
    if (!Weapon_Rating(d, item, rating)) return Verdict::Ended;
    // Fast projectiles are exempt from the rating cap.
    if (rating > kMaxWeaponRating && d.FastProjectile == 0) {
      modMisc_Negative_Perk_Msg(p.ConnectionIndex, "This weapons rating is over 120.");
      return Verdict::Ended;
    }
  }
  const std::int16_t m = item.MagicWeaponDamage;
  if (m == 0) return Verdict::Pass;
  // Magic damage on a weapon with no combat skill is refused silently, although the quantity rule
  // may still speak.
  if (d.CombatSkill == 0) return Verdict::Refused;
  const std::int32_t needed = m * kSkillPerMagicDamage;
  if (modPlayer_Skill_Value(Index, d.CombatSkill) >= needed) return Verdict::Pass;
  Tell(p, std::string("You must have at least ")
              .append(std::to_string(needed))
              .append(" in ")
              .append(TrimBlanks(SkillDefs.at(d.CombatSkill).Name))
              .append(" skill to arm."));
  return Verdict::Refused;
}

// The best value among usable, trained magic-purpose skills. Untrained skills are skipped whatever
// their base, and the result is 0 when there are none.
std::int16_t Best_Magic_Skill(std::int16_t Index) {
  std::int16_t best = 0;
  for (std::int16_t s = 1; s <= 50; ++s) {
    const SkillDef& def = SkillDefs.at(s);
    if (def.Usable == 0 || def.Purpose != kMagicPurpose || PlayerAt(Index).Skill.at(s).Trained == 0) continue;
    best = std::max(best, modPlayer_Skill_Value(Index, s));
  }
  return best;
}

Verdict Wand_Verdict(std::int16_t Index, const ItemDef& d) {
  const PlayerRecord& p = PlayerAt(Index);
  if (p.Perks == 0 && d.MagicPower > kMaxWandPower) {
    modMisc_Negative_Perk_Msg(p.ConnectionIndex, "This wands power is over 2.0.");
    return Verdict::Ended;
  }
  // The wand's SkillReq is compared against that single best magic skill, not against a sum.
  if (d.SkillReq > Best_Magic_Skill(Index)) {
    Tell(p, std::string("This wand requires ").append(std::to_string(d.SkillReq)).append(" magic skill to arm."));
    return Verdict::Refused;
  }
  return Verdict::Pass;
}

bool Weapon_Fits(std::int16_t Index, const ItemDef& d, const ItemRecord& item) {
  const PlayerRecord& p = PlayerAt(Index);
  if (d.TwoHandWeapon != 0 && p.Shield.ItemID != 0) {
    Tell(p, "This ia a 2-hand weapon. Please free both hands.");
    return false;
  }
  if (p.Equalized != 0 && d.Equalizer == 0) {
    Tell(p, "Only equalizer weapons maybe armed.");
    return false;
  }
  if (p.Equalized == 0 && d.Equalizer != 0) {
    Tell(p, "Can only arm equalizer weapons in equalizer zone.");
    return false;
  }
  // A class other than weapon or wand stays Refused, so only the quantity rule can add a message.
  Verdict v = Verdict::Refused;
  if (d.Class == ItemClassWeapon) {
    v = Weapon_Verdict(Index, d, item);
  } else if (d.Class == ItemClassWand) {
    v = Wand_Verdict(Index, d);
  }
  // An Ended verdict skips the quantity rule. A Refused one lets it run, so low skill plus a
  // quantity of 2 sends both texts.
  if (v == Verdict::Ended) return false;
  return Quantity_Rule(p, item, v == Verdict::Pass);
}

bool Shield_Fits(std::int16_t Index, const ItemDef& d, const ItemRecord& item) {
  PlayerRecord& p = PlayerAt(Index);
  if (d.Class != ItemClassShield) return false;
  // The shield spot is refused while the weapon spot holds a two-hand weapon.
  if (p.Weapon.ItemID != 0 && ItemDefs.at(p.Weapon.ItemID).TwoHandWeapon != 0) {
    Tell(p, "You are holding a 2-hand weapon. Please free left hand.");
    return false;
  }
  if (!modItem_SkillReq(Index, item)) return false;
  return Quantity_Rule(p, item, true);
}

bool Class_Fits(std::int16_t Index, const ItemDef& d, std::int16_t itemClass, const ItemRecord& item) {
  if (d.Class != itemClass) return false;
  return Quantity_Rule(PlayerAt(Index), item, true);
}

}  // namespace

// Codes 54, 58 and any code outside 50 to 63 are refused; 60 and 61 both take wrist jewelry, and
// 62 and 63 both take rings.
bool modItem_Arm_Check(std::int16_t Index, std::int16_t ItemID, std::uint8_t EquipCode, const ItemRecord& Item) {
  // An error answers what was reached so far, which is always a refusal.
  try {
    const ItemDef& d = ItemDefs.at(ItemID);
    switch (EquipCode) {
      case 50: return Armor_Fits(Index, d, kArmorHead, Item);
      case 51: return Armor_Fits(Index, d, kArmorChest, Item);
      case 53: return Armor_Fits(Index, d, kArmorLegs, Item);
      // Ammo skips the quantity rule, so a stack may be armed.
      case 52: return d.Class == ItemClassAmmo && modItem_SkillReq(Index, Item);
      case 55: return Weapon_Fits(Index, d, Item);
      case 56: return Shield_Fits(Index, d, Item);
      case 57: return Class_Fits(Index, d, ItemClassClotheChest, Item);
      case 59: return Class_Fits(Index, d, ItemClassJewelryNeck, Item);
      case 60:
      case 61: return Class_Fits(Index, d, ItemClassJewelryWrist, Item);
      case 62:
      case 63: return Class_Fits(Index, d, ItemClassJewelryFinger, Item);
      default: return false;
    }
  } catch (...) {
    return false;
  }
}
