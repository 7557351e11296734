/*
 * Applies what a worn item does on each pass over a player's equipment spot.
 * modItem_Process_Spot_Item degrades the item, lets it cast its effect and counts jewelry use
 * toward Settings.JEWELRYDECAY. When a degrade step changed the item, it resends the spot and
 * recomputes burden and light. modItem_Process_Casting_Item picks an effect by Data3 with amount
 * Data4 through Apply_Effect and charges the effect's cost to UsesLeft, so a caster stops once
 * UsesLeft passes JEWELRYDECAY. The helpers each apply one kind of effect and report whether it
 * took, so a blocked effect costs nothing and shows no message. Both entry points run under an
 * error guard, and the spot one names the stage reached in its error text.
 */
#include "items/worn_items.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armed_bonus.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/item_counters.h"
#include "items/map/item_messages.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_state_send.h"

namespace {

constexpr std::int16_t kCastAnimation = 19;
// Time fields are set to 15 when an effect starts.
constexpr std::int16_t kEffectTime = 15;

// Equipment spots are sent under index 0; the spot code says which.
constexpr std::int32_t kEquipmentIndex = 0;

// Resends attributes, skills and stats after an attribute bonus changes them.
void Refresh_Attributes(std::int16_t slot) {
  modPlayer_Send_Attrib(slot);
  modPlayer_Adjust_Skill(slot);
  modPlayer_Send_Skills(slot);
  modPlayer_Send_Stats2(slot);
}

// The byte-wide amounts take what fits and say so, rather than dropping a
// cast halfway with its time already set.
std::uint8_t Byte_Amount(std::int16_t d) {
  // Example: 300 becomes 255 and -4 becomes 0, each with a log line.
  if (d >= 0 && d <= 255) return static_cast<std::uint8_t>(d);
  const std::uint8_t clamped = d < 0 ? 0 : 255;
  LogErrorLine(std::string("Error_modItem_Process_Casting_Item : Data4 ")
                   .append(std::to_string(d))
                   .append(" clamped to ")
                   .append(std::to_string(clamped)));
  return clamped;
}

// A renewal-style effect on 8-bit fields: blocked while its time runs.
bool Timed_Byte(std::uint8_t& time, std::uint8_t& amount, std::int16_t d, std::int32_t& given) {
  // given takes the clamped amount, so the cost is charged on what was really given: a d of 300
  // costs a renewal 10 * 255.
  if (time != 0) return false;
  time = kEffectTime;
  amount = Byte_Amount(d);
  given = amount;
  return true;
}

// An attribute bonus on 16-bit fields: blocked while its time runs.
bool Timed_Word(std::int16_t& time, std::int16_t& amount, std::int16_t d) {
  // Only a positive time blocks the effect, and the amount is stored without clamping.
  if (time > 0) return false;
  time = kEffectTime;
  amount = d;
  return true;
}

// A bar filled by d unless that would pass its maximum.
bool Fill(std::int16_t& value, std::int16_t max, std::int16_t d) {
  // The sum is taken in 32 bits. A fill that would overshoot is refused outright, not cut: Life 90
  // of 100 with a d of 15 stays 90.
  if (static_cast<std::int32_t>(value) + d > max) return false;
  value = Add16(value, d);
  return true;
}

// An ailment lowered by d, not below 0; nothing to do without it.
bool Ease(std::int16_t& value, std::int16_t d) {
  if (value < 1) return false;
  // Example: Poison 3 eased by 10 becomes 0.
  value = static_cast<std::int16_t>(std::max<std::int32_t>(0, static_cast<std::int32_t>(value) - d));
  return true;
}

// applied says whether the effect took, cost is what it adds to UsesLeft, and word names the
// effect in the message.
struct Cast {
  bool applied = false;
  std::int32_t cost = 0;
  const char* word = "";
};

// Codes outside 1..16 leave c unapplied, so the caller does nothing.
Cast Apply_Effect(PlayerRecord& p, std::int16_t slot, std::int16_t code, std::int16_t d) {
  Cast c;
  std::int32_t given = d;
  switch (code) {
    case 1:
      // Bars and cures cost 2 * d, renewals and armour 10 times the amount given, hero 5 times it,
      // warmth and sight 10 * d, and attribute bonuses 5 * d.
      c = {Fill(p.Life, p.MaxLife, d), 2 * d, "heal"};
      break;
    case 2:
      c = {Fill(p.Stamina, p.MaxStamina, d), 2 * d, "revive"};
      break;
    case 3:
      c = {Fill(p.Mana, p.MaxMana, d), 2 * d, "mana infuse"};
      break;
    case 4:
      c = {Ease(p.Poison, d), 2 * d, "cure"};
      break;
    case 5:
      c = {Timed_Byte(p.LifeRenewalTime, p.LifeRenewal, d, given), 0, "life renewal"};
      c.cost = 10 * given;
      break;
    case 6:
      c = {Timed_Byte(p.StaminaRenewalTime, p.StaminaRenewal, d, given), 0, "stamina renewal"};
      c.cost = 10 * given;
      break;
    case 7:
      c = {Timed_Byte(p.ManaRenewalTime, p.ManaRenewal, d, given), 0, "mana renewal"};
      c.cost = 10 * given;
      break;
    case 8:
      c = {Timed_Byte(p.SkillBonusTime, p.SkillBonus, d, given), 0, "hero"};
      c.cost = 5 * given;
      if (c.applied) modPlayer_Send_Skills(slot);
      break;
    case 9:
      // The armour penalty and its time are bytes in the record, like the renewals.
      c = {Timed_Byte(p.ArmorPenaltyTime, p.ArmorPenalty, d, given), 0, "armor"};
      c.cost = 10 * given;
      break;
    case 10:
      c = {Ease(p.Ice, d), 10 * d, "warmth"};
      break;
    case 11:
      c = {Ease(p.Blind, d), 10 * d, "sight"};
      if (c.applied) modWorld_Send_World_State(slot);
      break;
    case 12:
      c = {Timed_Word(p.StrengthMagicBonusTime, p.StrengthMagicBonus, d), 5 * d, "strength"};
      if (c.applied) {
        // Strength refreshes here, so the shared refresh after the switch covers only 13 to 16.
        modPlayer_Burden_Msg(slot);
        Refresh_Attributes(slot);
      }
      break;
    case 13:
      c = {Timed_Word(p.DexterityMagicBonusTime, p.DexterityMagicBonus, d), 5 * d, "dexterity"};
      break;
    case 14:
      c = {Timed_Word(p.QuicknessMagicBonusTime, p.QuicknessMagicBonus, d), 5 * d, "quickness"};
      break;
    case 15:
      c = {Timed_Word(p.IntelligenceMagicBonusTime, p.IntelligenceMagicBonus, d), 5 * d, "intelligence"};
      break;
    case 16:
      c = {Timed_Word(p.WisdomMagicBonusTime, p.WisdomMagicBonus, d), 5 * d, "wisdom"};
      break;
    default:
      break;
  }
  if (c.applied && code >= 13 && code <= 16) Refresh_Attributes(slot);
  return c;
}

}  // namespace

void modItem_Process_Casting_Item(ItemRecord& Item, std::int16_t PlayerSlot) {
  Guard("modItem_Process_Casting_Item", [&] {
    // Once UsesLeft has passed JEWELRYDECAY, the item casts nothing.
    if (Item.UsesLeft > Settings.JEWELRYDECAY) return;
    PlayerRecord& p = Player.at(PlayerSlot);
    const Cast c = Apply_Effect(p, PlayerSlot, Item.Data3, Item.Data4);
    if (!c.applied) return;
    // The cost counts toward JEWELRYDECAY, so stronger effects use the item up sooner.
    Item.UsesLeft = Add16(Item.UsesLeft, c.cost);
    modPlayer_Send_Stats(PlayerSlot);
    modMisc_Send_Animation(kCastAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
    Send_V_Text(p.ConnectionIndex,
                std::string("The ")
                    .append(ItemDefs.at(Item.ItemID).Name.Trimmed())
                    .append(" you are using casted ")
                    .append(c.word)
                    .append(" on you!"),
                8, 0);
  });
}

void modItem_Process_Spot_Item(std::int16_t PlayerSlot, std::int32_t ShowCode, std::int32_t ClearCode,
                               ItemRecord& Item) {
  int stage = 0;
  GuardWith(
      [&](const std::string& d) {
        return std::string("Error_modItem_Process_Spot_Item : ")
            .append(d)
            .append("  Stage=")
            .append(std::to_string(stage));
      },
      [&] {
        // Items worn by players in god mode do not change.
        if (Player.at(PlayerSlot).GodMode != 0) return;
        // Kept before the degrade steps, which may change the item, so the old burden can be taken
        // off and the old name shown.
        const std::int16_t wornID = Item.ItemID;
        const std::int32_t wornQuantity = Item.Quantity;
        stage = 1;
        bool changed = false;
        if (ItemDefs.at(Item.ItemID).DegradeDelta != 0) changed = modItem_Process_DegradeItem(Item);
        stage = 3;
        if (Item.MagicWeaponDamage > 0 && modItem_Process_Magic_Degrade(Item, PlayerSlot)) changed = true;
        stage = 4;
        // A non-zero Data3 is the effect code for casting.
        if (Item.Data3 != 0) modItem_Process_Casting_Item(Item, PlayerSlot);

        const ItemDef& def = ItemDefs.at(Item.ItemID);
        // Refracting or reflecting items never keep more than TotalUses, and they are also kept
        // out of the jewelry count below.
        if ((def.Refract == 1 || def.Reflect != 0) && Item.UsesLeft > def.TotalUses) Item.UsesLeft = def.TotalUses;
        stage = 5;
        // Jewelry with Data1 set spends one use per pass until it reaches JEWELRYDECAY. On the
        // pass that reaches it, the armed bonus and skills are recomputed and the player is told.
        if (modItem_Jewelry(Item) && Item.Data1 != 0 && Item.UsesLeft < Settings.JEWELRYDECAY && def.Refract == 0 &&
            def.Reflect == 0) {
          stage = 6;
          Item.UsesLeft = Add16(Item.UsesLeft, 1);
          if (Item.UsesLeft == Settings.JEWELRYDECAY) {
            stage = 7;
            modPlayer_Calc_Armed_Bonus(PlayerSlot);
            modPlayer_Send_Skills(PlayerSlot);
            Send_V_Text(
                Player.at(PlayerSlot).ConnectionIndex,
                std::string("Your ").append(ItemDefs.at(wornID).Name.Trimmed()).append(" has ran out of power."), 6, 0);
          }
          stage = 8;
        }
        stage = 10;
        // Only degrade steps set changed, so casting and jewelry counting alone send nothing.
        if (!changed) {
          stage = 14;
          return;
        }
        PlayerRecord& p = Player.at(PlayerSlot);
        // The burden of the item as it was is removed, and the burden of the item now is added
        // only if something remains.
        p.Burden = Sub32(p.Burden, Mul32(wornQuantity, ItemDefs.at(wornID).Burden));
        stage = 11;
        // The spot is cleared, then shown again if the item survived, both under index 0.
        modItem_Send_Item(PlayerSlot, Item, ClearCode, kEquipmentIndex);
        if (Item.ItemID != 0) {
          stage = 12;
          modItem_Send_Item(PlayerSlot, Item, ShowCode, kEquipmentIndex);
          p.Burden = Add32(p.Burden, Mul32(Item.Quantity, ItemDefs.at(Item.ItemID).Burden));
        }
        stage = 13;
        // Light is recomputed because the worn item may have changed or gone.
        p.Light = modItem_Player_Light(PlayerSlot);
        stage = 14;
      });
}
