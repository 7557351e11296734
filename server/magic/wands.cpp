/*
 * Tracks the wand a caster holds in the weapon spot: whether it can cast, the power factor it
 * gives, and the wear each cast adds. modMagic_Wand_Use drains vitae and adds wear to UsesLeft,
 * capped at 32000. It warns once wear passes 90% of the definition's MagicStability, and at or
 * past that limit it holds the count just above it and rolls the break chance on every cast. A
 * break goes through Break_Wand, which applies the break damage, turns the wand into
 * MagicBreakItemID or empties the spot, and resends the weapon spot. Slots with no connection, the
 * monsters, skip wear entirely.
 */
#include "magic/wands.h"

#include <charconv>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_record.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/vitae.h"
#include "protocol/messages/location_messages.h"
#include "world/view/effect_broadcasts.h"

namespace {

constexpr std::int16_t kMaxWear = 32000;
constexpr std::int16_t kBreakAnimation = 1;
constexpr std::int16_t kWeaponSpot = 12;

// A float the way the client's texts show it: its shortest decimal form.
std::string Shortest(float value) {
  char digits[32];
  // to_chars with no precision gives the shortest text that reads back as the same float, so a
  // 0.025 drain times 100 prints "2.5".
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// A whole percentage as the "##" pattern writes it: nothing at all for 0.
std::string Percent(float value) {
  // A ratio of 0.95 leaves 5 and prints "5"; a ratio of exactly 1.0 leaves 0, which prints as an
  // empty string.
  const double rounded = RoundHalfEven(value);
  return rounded == 0 ? std::string() : std::to_string(static_cast<long long>(rounded));
}

void Send_Weapon_Spot(const PlayerRecord& p) {
  clsPktItemLocation m;
  m.ItemID(p.Weapon.ItemID);
  m.Index(0);
  // Spot 12 is the weapon spot; Data1 and Data2 go out as the skill bonus id and value.
  m.spot(kWeaponSpot);
  m.Quantity(1);
  m.MagicWeaponDamage(p.Weapon.MagicWeaponDamage);
  m.SkillBonusID(p.Weapon.Data1);
  m.SkillBonusValue(p.Weapon.Data2);
  Send_Data(p.ConnectionIndex, m.GetData(), -1, -1);
}

void Break_Wand(std::int16_t player) {
  PlayerRecord& p = PlayerAt(player);
  const ItemDef& d = ItemDefs.at(p.Weapon.ItemID);
  if (d.MagicBreakDamage != 0) {
    Send_V_Text(p.ConnectionIndex, "Your wand hurts you for " + std::to_string(d.MagicBreakDamage) + " damage!", 3, 0);
    modMisc_Send_Animation(kBreakAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
    modPlayer_Reduce_Life(player, d.MagicBreakDamage, -1, 0);
  }
  // The record and the weapon's definition are read again after the life reduction, so the break
  // result comes from what the weapon spot holds at that point.
  PlayerRecord& after = PlayerAt(player);
  const std::int16_t into = ItemDefs.at(after.Weapon.ItemID).MagicBreakItemID;
  if (into != 0) {
    // Quality, data and magic damage stay: only the kind and its counters change.
    after.Weapon.ItemID = into;
    after.Weapon.DegradeCount = 0;
    after.Weapon.ItemGrowth = 0;
    after.Weapon.UsesLeft = 0;
    Send_V_Text(after.ConnectionIndex, "Your wand has changed", 6, 0);
  } else {
    // A destroyed wand becomes an empty record, which is then sent with item 0.
    after.Weapon = ItemRecord{};
    Send_V_Text(after.ConnectionIndex, "Your wand has been destroyed", 6, 0);
  }
  Send_Weapon_Spot(after);
}

}  // namespace

bool modMagic_Wand_Ready(std::int16_t player) {
  return Guard<bool>("modMagic_Wand_Ready", false, [&] {
    const PlayerRecord& p = PlayerAt(player);
    if (p.ConnectionIndex == NoConnection) return true;
    return p.Weapon.ItemID != 0 && ItemDefs.at(p.Weapon.ItemID).Class == ItemClassWand;
  });
}

bool modMagic_Wand_Skill(std::int16_t, std::int16_t) { return true; }

float modMagic_Wand_Power(std::int16_t player) {
  return Guard<float>("modMagic_Wand_Power", 0.0F, [&] {
    const PlayerRecord& p = PlayerAt(player);
    // A monster's power comes from the monster definition named by its Monsters entry's MonsterNo;
    // no wand is consulted.
    if (p.ConnectionIndex == NoConnection) return MonsterDefs.at(Monsters.at(p.MonsterIndex).MonsterNo).MagicPower;
    return ItemDefs.at(p.Weapon.ItemID).MagicPower;
  });
}

void modMagic_Wand_Use(std::int16_t player, std::int16_t wear) {
  Guard("modMagic_Wand_Use", [&] {
    PlayerRecord& p = PlayerAt(player);
    if (p.ConnectionIndex == NoConnection) return;
    const ItemDef& d = ItemDefs.at(p.Weapon.ItemID);
    if (d.VitaePenalty > 0) {
      p.Vitae -= d.VitaePenalty;
      modPlayer_Calc_Vitae(player);
      Send_V_Text(p.ConnectionIndex, "Your wand drains " + Shortest(d.VitaePenalty * 100.0F) + "% of your vitae!", 3, 0);
    }
    std::int16_t& uses = p.Weapon.UsesLeft;
    std::int32_t amount = wear;
    // The sum is taken in 32 bits so it is checked before it can overflow: 31998 plus a wear of
    // 500 adds only 2, reaching 32000.
    if (uses + amount > kMaxWear) amount = kMaxWear - uses;
    uses = Add16(uses, amount);
    // A stability of 0 gives no limit to measure against: Division by zero ends the wear here.
    const auto ratio = static_cast<float>(Divide(uses, d.MagicStability));
    // The warning needs a ratio strictly above 0.9: with stability 100, a wear of 90 stays quiet
    // and 95 shows "5% left".
    if (ratio > 0.9F) {
      Send_V_Text(p.ConnectionIndex, "Your wand has " + Percent(100.0F - ratio * 100.0F) + "% left before breaking!",
                  7, 0);
    }
    if (uses < d.MagicStability) return;
    // Wear is held at stability + 1, so every later cast returns here and rolls again instead of
    // counting on.
    uses = Add16(d.MagicStability, 1);
    // A draw above the break chance spares the wand; a draw equal to it breaks it.
    if (platform::Rnd() > d.MagicBreakChance) return;
    Break_Wand(player);
  });
}
