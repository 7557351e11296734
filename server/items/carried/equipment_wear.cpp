/*
 * Each use of a wielded or worn item first drains the vitae its definition sets, then adds wear;
 * once wear passes the limit, one random draw either holds it at the limit with a warning or
 * breaks the item. A break either blanks the spot or turns the record into the definition's break
 * item, then updates the carried weight, the client's view of the spot and the armed bonus. The
 * four armour spots share one path through a WornSpot row; the weapon has its own because its
 * limit is the record's Durability. Neck jewelry in Jewelry1 spends a charge on every attempt
 * before it rolls for success.
 */
#include "items/carried/equipment_wear.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "combat/armed_bonus.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "platform/random.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/vitae.h"

namespace {

constexpr double kBreakChance = 0.9;  // a draw above it breaks a worn-out item

// How one equipment spot wears: its texts, colours and client spot codes.
struct WornSpot {
  // Name under which Guard reports an error raised during this spot's use.
  const char* procedure;
  ItemRecord PlayerRecord::*spot;
  const char* drainText;
  std::int32_t aboutToBreakColour;
  // Location code sent when the item breaks to nothing: one above the spot's put code, e.g. 7 for
  // the chest's 6.
  std::int32_t emptiedCode;
  // Location code sent when the item breaks into its break item: the spot's put code itself.
  std::int32_t brokenIntoCode;
};

constexpr WornSpot kChest{"modItem_Armor_Use", &PlayerRecord::ChestArmor, "Your armor drains ", 3, 7, 6};
constexpr WornSpot kHead{"modItem_Head_Armor_Use", &PlayerRecord::HeadArmor, "Your armor drains ", 3, 5, 4};
constexpr WornSpot kLegs{"modItem_Low_Armor_Use", &PlayerRecord::LegArmor, "Your armor drains ", 3, 10, 9};
// Only the shield warns of a near break in colour 7; the other spots use 3.
constexpr WornSpot kShield{"modItem_Sheild_Use", &PlayerRecord::Shield, "Your sheild drains ", 7, 15, 14};
constexpr WornSpot kWeapon{"modItem_Weapon_Use", &PlayerRecord::Weapon, "Your weapon drains ", 3, 13, 12};

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t colour) {
  Send_Text(p.ConnectionIndex, text, colour);
}

void Drain_Vitae(std::int16_t slot, const ItemDef& d, const char* drainText) {
  // A zero or negative penalty skips both the drain and its text; a penalty of 0.025 is told as
  // "2.5% of your vitae!".
  if (d.VitaePenalty <= 0) return;
  PlayerRecord& p = PlayerAt(slot);
  p.Vitae -= d.VitaePenalty;
  modPlayer_Calc_Vitae(slot);
  Tell(p, std::string(drainText).append(Number_Text(d.VitaePenalty * 100.0f)).append("% of your vitae!"), 3);
}

// The item on the spot is worn out past its limit and one draw in ten breaks
// it; otherwise its wear is held at the limit and the bearer warned.
void Wear_Past_Limit(std::int16_t slot, const WornSpot& w, std::int16_t ItemRecord::*wear, std::int16_t limit,
                     std::int32_t brokenColour) {
  PlayerRecord& p = PlayerAt(slot);
  ItemRecord& item = p.*(w.spot);
  const ItemDef& d = ItemDefs.at(item.ItemID);
  const std::string name = d.Name.Trimmed();
  if (static_cast<float>(platform::Rnd()) <= kBreakChance) {
    item.*wear = limit;
    Tell(p, std::string("Your ").append(name).append(" is about to break!"), w.aboutToBreakColour);
    return;
  }
  Tell(p, std::string("Your ").append(name).append(" has broken!"), brokenColour);
  // The pack loses the broken item's weight and carries what it broke into.
  const std::int32_t leftover = d.BreakID != 0 ? ItemDefs.at(d.BreakID).Burden : 0;
  // The new weight is the old one less the item's burden plus the break item's, floored at 0; e.g.
  // 70 − 50 + 5 = 25 for mail breaking into rags.
  p.Burden = std::max<std::int32_t>(Add32(Sub32(p.Burden, d.Burden), leftover), 0);
  modPlayer_Send_Stats2(slot);
  if (d.BreakID == 0) {
    item = BlankItem;
    modItem_Send_Item(slot, item, w.emptiedCode, 0);
  } else {
    item.ItemID = d.BreakID;
    modItem_Send_Item(slot, item, w.brokenIntoCode, 0);
    // The rest of the record, skill bonus fields included, is kept; wear restarts at 0 only after
    // the client has been sent the new item.
    item.*wear = 0;
  }
  // Recounted because the item on the spot has changed or gone.
  modPlayer_Calc_Armed_Bonus(slot);
}

void Armor_Use(std::int16_t slot, std::int16_t amount, const WornSpot& w) {
  Guard(w.procedure, [&] {
    ItemRecord& item = PlayerAt(slot).*(w.spot);
    if (item.ItemID == 0) return;
    const ItemDef& d = ItemDefs.at(item.ItemID);
    Drain_Vitae(slot, d, w.drainText);
    // A definition without durability never wears, but its vitae drain has already happened above.
    if (d.ArmorDurability <= 0) return;
    // The amount may be negative, and then it lowers wear.
    item.ArmorWear = Add16(item.ArmorWear, amount);
    if (item.ArmorWear <= d.ArmorDurability) {
      // Every use from 95% up to the limit warns again; for a limit of 2000 that is any wear from
      // 1900 to 2000.
      if (item.ArmorWear >= d.ArmorDurability * 0.95) {
        Tell(PlayerAt(slot), std::string("Your ").append(d.Name.Trimmed()).append(" is coming close to breaking!"), 7);
      }
      return;
    }
    Wear_Past_Limit(slot, w, &ItemRecord::ArmorWear, d.ArmorDurability, 6);
  });
}

// One attempt of the neck jewelry that has the flag; every attempt costs a
// charge, and one past the last tells the bearer the power is gone.
bool Jewelry_Attempt(std::int16_t slot, bool (*hasFlag)(const ItemDef&)) {
  PlayerRecord& p = PlayerAt(slot);
  ItemRecord& j = p.Jewelry1;
  if (j.ItemID == 0) return false;
  const ItemDef& d = ItemDefs.at(j.ItemID);
  if (!hasFlag(d)) return false;
  // The charge is spent before the check, so a record at 0 goes to -1, is set back to 0 and gets
  // the out-of-power text without a draw.
  j.UsesLeft = Sub16(j.UsesLeft, 1);
  if (j.UsesLeft < 0) {
    j.UsesLeft = 0;
    Tell(p, std::string("Your ").append(d.Name.Trimmed()).append(" is out of power!"), 18);
    return false;
  }
  const float r = static_cast<float>(platform::Rnd());
  // Without a break chance success needs a draw above 0.5; with one, a chance of 30 means success
  // above 0.3.
  if (d.MagicBreakChance == 0) return r > 0.5f;
  return r > d.MagicBreakChance / 100.0f;
}

}  // namespace

void modItem_Weapon_Use(std::int16_t slot) {
  Guard(kWeapon.procedure, [&] {
    ItemRecord& item = PlayerAt(slot).Weapon;
    if (item.ItemID == 0) return;
    const ItemDef& d = ItemDefs.at(item.ItemID);
    Drain_Vitae(slot, d, kWeapon.drainText);
    // A definition durability of 0 or less, or a record durability of exactly 0, stops the use
    // after the drain.
    if (d.WeaponDurability <= 0 || item.Durability == 0) return;
    item.WeaponWear = Add16(item.WeaponWear, 1);
    if (item.WeaponWear <= item.Durability) {
      // The comparison is exact, so the warning comes on the single use where wear equals nine
      // tenths of the limit, 1800 for 2000; a limit whose nine tenths is fractional has no such
      // use.
      if (item.WeaponWear == item.Durability * 0.9) {
        Tell(PlayerAt(slot), std::string("Your ").append(d.Name.Trimmed()).append(" is coming close to breaking!"), 4);
      }
      return;
    }
    Wear_Past_Limit(slot, kWeapon, &ItemRecord::WeaponWear, item.Durability, 4);
  });
}

void modItem_Armor_Use(std::int16_t slot, std::int16_t amount) { Armor_Use(slot, amount, kChest); }
void modItem_Head_Armor_Use(std::int16_t slot, std::int16_t amount) { Armor_Use(slot, amount, kHead); }
void modItem_Low_Armor_Use(std::int16_t slot, std::int16_t amount) { Armor_Use(slot, amount, kLegs); }
void modItem_Sheild_Use(std::int16_t slot, std::int16_t amount) { Armor_Use(slot, amount, kShield); }

bool modItem_Refract(std::int16_t slot) {
  return Guard("modItem_Refract", false,
               [&] { return Jewelry_Attempt(slot, [](const ItemDef& d) { return d.Refract == 1; }); });
}

bool modItem_Reflect(std::int16_t slot) {
  return Guard("modItem_Reflect", false,
               [&] { return Jewelry_Attempt(slot, [](const ItemDef& d) { return d.Reflect != 0; }); });
}
