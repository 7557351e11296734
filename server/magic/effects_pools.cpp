// The spell effects on a character's three pools: LIFE healed or struck (the
// spell system's attack, with armour, kills and their bookkeeping), STAMINA
// gained or lost (a loss past 0 spills into LIFE) and MANA gained or drained.
#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armor_level.h"
#include "combat/kill_accounting.h"
#include "combat/shields.h"
#include "core/transport/send.h"
#include "guilds/guild_wars.h"
#include "items/carried/equipment_wear.h"
#include "items/defs/item_lookup.h"
#include "magic/effect_common.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "monsters/monster_attack_log.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/resurrection.h"

namespace {

// The caster's aim, as AIMMID, AIMLOW and AIMHIGH set it.
constexpr std::int16_t kAimChest = 0, kAimLegs = 1, kAimHead = 2;

// A record with no connection counts as a monster; the kill bookkeeping and the blow's PK flag
// branch on this.
bool Is_Monster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }

// Absolute value, so a rolled -25 gives 25.
std::int16_t Magnitude(std::int16_t value) { return value < 0 ? Sub16(0, value) : value; }

// Rolls the heal, floors it at 1 and trims it to the wound, so 7 rolled on life 7 of 10 heals 3,
// and on full life heals 0. The trimmed amount is what is told and what earns experience.
std::int32_t Heal_Life(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  const SpellDef& def = SpellDefs.at(spell);
  std::int16_t amount = Effect_Rolled_Amount(def.Life, def.Variance, power);
  if (amount < 1) amount = 1;
  PlayerRecord& t = PlayerAt(target);
  if (Add16(t.Life, amount) > t.MaxLife) amount = Sub16(t.MaxLife, t.Life);
  t.Life = Add16(t.Life, amount);
  if (t.Life > t.MaxLife) t.Life = t.MaxLife;
  Effect_Tell(caster, target, spell, amount, caster == target ? " life" : " LIFE healing", kHelpfulColours);
  Effect_Animate(spell, target);
  modPlayer_Send_Stats(target);
  return Effect_Experience(caster, target, amount);
}

// The target's protection against the blow and the words that name it; the
// shield and the armour hit wear by what they took.
struct Protection {
  // Shield armour level against the damage type; stays 0 for magic, which no shield blocks.
  std::int16_t shield = 0;
  std::int16_t armour = 0;
  // Word for the place struck; empty when the caster's aim is none of the three, so the text reads
  // "Other's  for".
  std::string place;
  std::string type;
};

// Damage type 0 is magic: only magic armour counts, on the whole body. Other types check the
// shield first, wearing it only if it protects, then let the caster's aim pick head, legs or chest
// armour. An unknown aim leaves armour at 0.
Protection Protect(std::int16_t caster, std::int16_t target, std::int16_t damageType) {
  Protection p;
  if (damageType == 0) {
    p.armour = modPlayer_Magic_Armor_Level(target);
    p.place = "body";
    p.type = "MAGIC";
    modItem_Armor_Use(target, p.armour);
    return p;
  }
  p.shield = modPlayer_Shield_AL(target, damageType);
  if (p.shield > 0) modItem_Sheild_Use(target, p.shield);
  switch (PlayerAt(caster).SoccerMode) {
    case kAimHead:
      p.armour = modPlayer_Head_Armor_Level(target, damageType);
      p.place = "head";
      modItem_Head_Armor_Use(target, p.armour);
      break;
    case kAimLegs:
      p.armour = modPlayer_Leg_Armor_Level(target, damageType);
      p.place = "legs";
      modItem_Low_Armor_Use(target, p.armour);
      break;
    case kAimChest:
      p.armour = modPlayer_Armor_Level(target, damageType);
      p.place = "chest";
      modItem_Armor_Use(target, p.armour);
      break;
    default:
      break;
  }
  p.type = modItem_Damage_Type_Name(damageType);
  return p;
}

// Runs after the target is already at 0 life. A player victim goes through modPlayer_KilledBy; a
// monster victim only gets the caster a text. The kill counter chosen follows the same split.
void Account_Spell_Kill(std::int16_t caster, std::int16_t target) {
  Effect_Book_Death(caster, target);
  PlayerRecord& c = PlayerAt(caster);
  const PlayerRecord& t = PlayerAt(target);
  if (!Is_Monster(t)) {
    modPlayer_KilledBy(caster, target);
  } else {
    Send_Text(c.ConnectionIndex, "You killed " + t.Name.Trimmed() + ".", 6);
  }
  if (Is_Monster(t)) {
    c.Kills = Add32(c.Kills, 1);
  } else {
    c.PlayerKills = Add32(c.PlayerKills, 1);
  }
  modGuild_Log_PK(caster, target);
  modPlayer_Outlaw_Death(target, caster);
}

// Takes the target by reference: a target of 0 becomes the caster and the caller sees that change.
std::int32_t Strike_Life(std::int16_t caster, std::int16_t& target, std::int16_t spell, float power) {
  const SpellDef& def = SpellDefs.at(spell);
  if (target == 0) target = caster;
  const std::int16_t amount = Effect_Rolled_Amount(def.Life, def.Variance, power);
  // Only a negative roll strikes by its size; a roll of 0 or above still strikes 1.
  const std::int16_t blow = amount < 0 ? Magnitude(amount) : std::int16_t{1};
  const Protection p = Protect(caster, target, def.DamageType);

  // Armour and shield both come off the blow. 25 with no protection stays 25; the result is
  // floored at 1 and then capped at the life left, so 50 against 3 life takes 3.
  std::int16_t damage = Sub16(Sub16(blow, p.armour), p.shield);
  if (damage < 1) damage = 1;
  if (damage > PlayerAt(target).Life) damage = PlayerAt(target).Life;

  const std::string name = def.Name.Trimmed();
  const std::string tail = " for " + std::to_string(damage) + " " + p.type + " damage";
  Send_Text(PlayerAt(caster).ConnectionIndex,
            "You cast " + name + " on " + PlayerAt(target).Name.Trimmed() + "'s " + p.place + tail, 8);
  Send_Text(PlayerAt(target).ConnectionIndex,
            PlayerAt(caster).Name.Trimmed() + " cast " + name + " on your " + p.place + tail, 3);
  Effect_Animate(spell, target);

  // The caster is handed to modPlayer_Reduce_Life only when both sides are connected players.
  const bool pk = !Is_Monster(PlayerAt(caster)) && !Is_Monster(PlayerAt(target));
  modMonster_Log_Attack(caster, target, damage);
  const bool killed = modPlayer_Reduce_Life(target, damage, 0, pk ? caster : std::int16_t{0}) != 0;
  if (killed) Account_Spell_Kill(caster, target);

  // A target without life to measure the blow by earns nothing, but is still
  // practised and still gets its scream or resurrection.
  const PlayerRecord& t = PlayerAt(target);
  std::int32_t experience = 0;
  // Earns the blow's share of the target's life times its kill experience: 25 of 100 at 600 gives
  // 150. The MaxLife check keeps 0 out of the divisor.
  if (t.MaxLife > 0) experience = CInt32(RoundHalfEven(static_cast<double>(damage) / t.MaxLife * t.KillExp));
  Effect_After_Blow(caster, target, damage, killed);
  return experience;
}

}  // namespace

// A harmful spell strikes even with no target, hitting the caster; a helpful one with no target
// does nothing. Guard returns 0 when the body fails.
std::int32_t modMagic_Effect_Life(std::int16_t caster, std::int16_t& target, std::int16_t spell, float power) {
  return Guard("modMagic_Effect_Life", std::int32_t{0}, [&] {
    if (SpellDefs.at(spell).Life < 0) return Strike_Life(caster, target, spell, power);
    if (target == 0) return std::int32_t{0};
    return Heal_Life(caster, target, spell, power);
  });
}

std::int32_t modMagic_Effect_Stamina(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Guard("modMagic_Effect_Stamina", std::int32_t{0}, [&] {
    // Helpful and harmful alike do nothing without a target.
    if (target == 0) return std::int32_t{0};
    const SpellDef& def = SpellDefs.at(spell);
    std::int16_t amount = Effect_Rolled_Amount(def.Stamina, def.Variance, power);
    PlayerRecord& t = PlayerAt(target);
    // A positive spell value takes the gain branch even when the roll itself comes out negative,
    // and then lowers stamina by that amount.
    if (def.Stamina > 0) {
      if (Add16(t.Stamina, amount) > t.MaxStamina) amount = Sub16(t.MaxStamina, t.Stamina);
      t.Stamina = Add16(t.Stamina, amount);
      Effect_Tell(caster, target, spell, amount, " STAMINA gain", kHelpfulColours);
    } else {
      amount = Magnitude(amount);
      t.Stamina = Sub16(t.Stamina, amount);
      // The shortfall spills into life: 30 harm on 10 stamina leaves -20, so life drops by 20 and
      // stamina is reset to 0.
      if (t.Stamina < 0) {
        // Here PK credit goes by index: the caster is passed only when both indices are below 100.
        const bool pk = target < 100 && caster < 100;
        modPlayer_Reduce_Life(target, Magnitude(t.Stamina), -1, pk ? caster : std::int16_t{0});
        PlayerAt(target).Stamina = 0;
        Send_Text(PlayerAt(target).ConnectionIndex, "You sustain some LIFE damage!", 3);
      }
      Effect_Tell(caster, target, spell, amount, " STAMINA damage", kHarmfulColours);
    }
    Effect_Animate(spell, target);
    return Effect_Experience(caster, target, amount);
  });
}

std::int32_t modMagic_Effect_Mana(std::int16_t caster, std::int16_t target, std::int16_t spell, float power) {
  return Guard("modMagic_Effect_Mana", std::int32_t{0}, [&] {
    if (target == 0) return std::int32_t{0};
    const SpellDef& def = SpellDefs.at(spell);
    std::int16_t amount = Effect_Rolled_Amount(def.Mana, def.Variance, power);
    PlayerRecord& t = PlayerAt(target);
    if (def.Mana > 0) {
      // A gain is trimmed to the room left under MaxMana, so 8 on 5 of 10 gives 5.
      if (Add16(t.Mana, amount) > t.MaxMana) amount = Sub16(t.MaxMana, t.Mana);
      t.Mana = Add16(t.Mana, amount);
      Effect_Tell(caster, target, spell, amount, " MANA gain", kHelpfulColours);
    } else {
      amount = Magnitude(amount);
      // Harm never drains more than is there, so 30 against 10 mana takes 10 and earns by 10.
      if (amount > t.Mana) amount = t.Mana;
      t.Mana = Sub16(t.Mana, amount);
      Effect_Tell(caster, target, spell, amount, " MANA damage", kHarmfulColours);
    }
    Effect_Animate(spell, target);
    return Effect_Experience(caster, target, amount);
  });
}
