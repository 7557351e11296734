/*
 * Carries out one fast projectile attack. Attack_Refusals decides whether it goes ahead and yields
 * the distance and cover. Hit_Chance turns skill rolls into a percent clamped to 1..99, and a draw
 * of 0..100 is rolled against it. Hit or Miss then settles damage, experience, knock-out and an
 * exploding shell, and Attack_Tail finishes. A thrown error is logged, and once the attack is
 * decided the attacker is still charged.
 */
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/fast_projectile.h"
#include "combat/attack_state.h"
#include "combat/attack_values.h"
#include "combat/combat_draws.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/carried/equipment_wear.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/map/blood.h"
#include "monsters/monster_record.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "world/explosions.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state_send.h"

namespace {

// Rounds half to even before narrowing, so 2.5 gives 2 and 3.5 gives 4.
std::int16_t Nearest(double value) { return CInt16(RoundHalfEven(value)); }

// A text of only spaces gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
std::string Name(std::int16_t slot) { return Trimmed(PlayerAt(slot).Name.Value()); }

// The skill a target defends with: the weapon's own skill when it defends
// itself, else evasion.
std::int16_t Defence_Skill(const ItemDef& item) {
  // The attacking item's combat skill is used only when it is set and its skill definition defends
  // itself; any other case falls back to evasion.
  if (item.CombatSkill > 0 && SkillDefs.at(item.CombatSkill).DefendSelf != 0) return item.CombatSkill;
  return SkillEvasion;
}

std::int16_t Hit_Chance(AttackState& s, std::int16_t distance, bool cover) {
  const double now = GetTime();
  PlayerRecord& a = PlayerAt(s.Attacker);
  const ItemDef& item = ItemDefs.at(s.Item);
  s.Skill = modPlayer_Attack_Skill(s.Attacker);
  s.AttackValue = modPlayer_Skill_Roll(s.Attacker, s.Skill);
  // Moving within the last two seconds costs the shooter 20 attack. Under the hundred rule, a
  // target that moved costs another 20, floored at 1.
  const float recent = static_cast<float>(now) - 2.0f;
  if (recent < a.LastMoveTime) s.AttackValue = Sub16(s.AttackValue, 20);

  std::int16_t chance = 0;
  // Under the hundred rule no defence is rolled. The chance is attack minus 10 per profile point
  // (or a flat 40 in cover) minus 5 per cell: an attack of 50 at profile 3 and distance 1 gives 50
  // - 30 - 5 = 15.
  if (Settings.RULE100 != 0) {
    const PlayerRecord& t = PlayerAt(s.Target);
    if (recent < t.LastMoveTime) {
      s.AttackValue = Sub16(s.AttackValue, 20);
      if (s.AttackValue < 0) s.AttackValue = 1;
    }
    if (cover) {
      Send_V_Text(a.ConnectionIndex, "Profile bonus!", 8, 0);
      chance = Sub16(s.AttackValue, 40);
    } else {
      chance = Sub16(s.AttackValue, Mul16(t.Profile, 10));
    }
    chance = Sub16(chance, Mul16(distance, 5));
    s.Aim = 0;
  } else {
    s.DefenceValue = modPlayer_Skill_Roll(s.Target, Defence_Skill(item));
    if (a.Stealth == 1) {
      s.AttackValue = Nearest(modPlayer_Skill_Value(s.Attacker, SkillStealth) * 0.1 + s.AttackValue);
    }
    PlayerRecord& t = PlayerAt(s.Target);
    s.AttackValue = Sub16(s.AttackValue, a.MobEffect);
    s.DefenceValue = Sub16(s.DefenceValue, t.MobEffect);
    // A target that is exhausted or passed out is set to 1 stamina, and its defence is cut to a
    // quarter.
    if (t.Stamina <= 0 || t.PassedOut > 0) {
      t.Stamina = 1;
      s.DefenceValue = Nearest(s.DefenceValue * 0.25);
    }
    if (t.Ice > 0 || t.Blind > 0) s.DefenceValue = Nearest(s.DefenceValue * 0.25);
    // Height only counts on level 0: each step of elevation difference gives ATTACKELEVATIONBONUS
    // to whichever side stands higher.
    if (a.Zpos == 0) {
      const std::int32_t difference = Elevation_Map(a.Xpos, a.Ypos) - Elevation_Map(t.Xpos, t.Ypos);
      if (difference > 0) s.AttackValue = Add16(s.AttackValue, Mul16(difference, Settings.ATTACKELEVATIONBONUS));
      if (difference < 0) s.DefenceValue = Add16(s.DefenceValue, Mul16(-difference, Settings.ATTACKELEVATIONBONUS));
    }
    s.Aim = a.SoccerMode;
    // A missile weapon beyond 8 cells gets a random aim of 0, 1 or 2. Otherwise the aim is the
    // shooter's SoccerMode. Aim 1 adds 10% to the attack and aim 2 takes 10% off.
    if (item.MissleWeapon != 0 && distance > 8) s.Aim = static_cast<std::int16_t>(CombatDraw() * 3.0f);
    if (s.Aim == 1) s.AttackValue = Nearest(s.AttackValue * 1.1);
    if (s.Aim == 2) s.AttackValue = Nearest(s.AttackValue * 0.9);
    // Profile 0 adds 40 and profile 3 adds 10. An attack of 200 against a defence of 100 at
    // distance 1 gives 20 + 40 - 10 - 5 = 45.
    const std::int16_t base = Nearest(s.AttackValue / 10.0 + (4 - t.Profile) * 10.0);
    chance = Sub16(Nearest(base - s.DefenceValue / 10.0), Mul16(distance, 5));
  }
  // With the chance clamped to 1..99, a roll of 0 always hits and a roll of 99 or more always
  // misses.
  if (chance > 99) chance = 99;
  if (chance < 1) chance = 1;
  return chance;
}

// An exploding shell in the ammo slot comes before an exploding weapon. Its DamageHigh is the
// blast strength, and 0 means no blast.
std::int16_t Explosion_Strength(const PlayerRecord& a) {
  if (a.Ammo.ItemID != 0 && ItemDefs.at(a.Ammo.ItemID).ExplodeShell != 0) return ItemDefs.at(a.Ammo.ItemID).DamageHigh;
  if (a.Weapon.ItemID != 0 && ItemDefs.at(a.Weapon.ItemID).ExplodeShell != 0) {
    return ItemDefs.at(a.Weapon.ItemID).DamageHigh;
  }
  return 0;
}

void Show_Shot(const AttackState& s, std::int16_t strength) {
  const PlayerRecord& a = PlayerAt(s.Attacker);
  const PlayerRecord& t = PlayerAt(s.Target);
  const ItemDef& item = ItemDefs.at(s.Item);
  // The ammunition's projectile animation comes first, then the weapon's. The attack animation
  // plays only when neither exists and no blast follows.
  std::int16_t animation = a.Ammo.ItemID != 0 ? ItemDefs.at(a.Ammo.ItemID).ProjectileAnimation : 0;
  if (animation == 0) animation = item.ProjectileAnimation;
  if (animation != 0) {
    modMisc_Send_Projectile(animation, a.Xpos, a.Ypos, a.Zpos, t.Xpos, t.Ypos, 0);
  } else if (item.AttackAnimation > 0 && strength == 0) {
    modMisc_Send_Animation(item.AttackAnimation, t.Xpos, t.Ypos, t.Zpos, 0);
  }
}

void Miss(AttackState& s, std::int16_t strength) {
  s.Result = 2;
  const PlayerRecord& a = PlayerAt(s.Attacker);
  const PlayerRecord& t = PlayerAt(s.Target);
  Send_Text(a.ConnectionIndex, std::string("You missed ").append(Name(s.Target)).append("!"), 7);
  Send_Text(t.ConnectionIndex, Name(s.Attacker).append(" missed you!"), 7);
  // A missed target learns: it gets the attacker's level as experience (ten times that under
  // CONQUEST) and ten times it on its defence skill.
  modPlayer_Raise_Exp(s.Target, Settings.CONQUEST != 0 ? Mul16(a.Level, 10) : a.Level);
  modPlayer_Raise_Skill_Exp(s.Target, Defence_Skill(ItemDefs.at(s.Item)), Mul16(a.Level, 10), 0);
  if (Is_Monster_Slot(s.Target) && Monsters.at(t.MonsterIndex).RaceMonster != 0) {
    MonsterRecord& m = Monsters.at(t.MonsterIndex);
    m.GrowthPoints = Add16(m.GrowthPoints, a.Level);
  }
  // The shell lands at the point mirrored behind the target, 2t - a, as far beyond it as the
  // shooter stands before it. Each draw scatters it by Nearest(r*5 - 2), so a draw of 0.4 gives 0
  // and 0.99 gives +3.
  if (strength >= 1) {
    const std::int32_t x0 = 2 * t.Xpos - a.Xpos;
    const std::int32_t y0 = 2 * t.Ypos - a.Ypos;
    const float r1 = CombatDraw();
    const float r2 = CombatDraw();
    modMisc_Explode(Nearest(r1 * 5.0f + x0 - 2), Nearest(r2 * 5.0f + y0 - 2), t.Zpos, strength, -1, 0, a.UUID);
  }
}

void Knock_Out(const AttackState& s) {
  const PlayerRecord& a = PlayerAt(s.Attacker);
  // Knock-out only comes from ammunition used on this shot that is still readied. The old image is
  // kept in CarryImage, and the knock-out time is added to Blind as well.
  if (!s.AmmoUsed || a.Ammo.ItemID == 0) return;
  const std::int16_t knockout = ItemDefs.at(a.Ammo.ItemID).Knockout;
  if (knockout <= 0) return;
  PlayerRecord& t = PlayerAt(s.Target);
  t.PassedOut = knockout;
  t.CarryImage = t.Image;
  if (Settings.PASSEDOUTIMAGE > 0) t.Image = Settings.PASSEDOUTIMAGE;
  t.Blind = Add16(t.Blind, t.PassedOut);
  modWorld_Send_Update(t.Xpos, t.Ypos, t.Zpos, 0);
  Send_V_Text(t.ConnectionIndex, "You have been knocked out!", 6, 0);
  Send_V_Text(t.ConnectionIndex, "You have been knocked out!", 7, 0);
  modWorld_Send_World_State(s.Target);
}

void Hit(AttackState& s, std::int16_t strength) {
  s.Result = 1;
  const ItemDef& item = ItemDefs.at(s.Item);
  Blow b;
  // The weapon's damage plus the ammunition bonus is scaled by DAMAGEPERCENT. A result of 0 falls
  // back to a draw: 1 + r * (attack / 20 + 4).
  b.Damage = Add16(modPlayer_Attack_Damage(s.Attacker), s.AmmoBonus);
  b.Damage = Nearest(static_cast<float>(b.Damage) * Settings.DAMAGEPERCENT);
  if (b.Damage == 0) b.Damage = Nearest(CombatDraw() * (s.AttackValue / 20.0f + 4.0f) + 1.0f);
  // StaminaBase keeps the damage from before shield and armour are applied, and stamina damage is
  // measured from it.
  b.StaminaBase = b.Damage;
  Shield_And_Armour(s, b, false);

  const std::string verb = modItem_Damage_Type_Attack(s.DamageType, b.Damage);
  // Damage is capped at the target's remaining life, so blood and experience count only what was
  // taken.
  if (PlayerAt(s.Target).Life < b.Damage) b.Damage = PlayerAt(s.Target).Life;
  Poison_Target(s);
  Tell_Hit(s, b, verb);
  if (Settings.GUNSHOTHIT > 0) {
    const PlayerRecord& t = PlayerAt(s.Target);
    modMisc_Send_Animation(Settings.GUNSHOTHIT, t.Xpos, t.Ypos, t.Zpos, 0);
  }

  // Only a player hitting a player passes the attacker on as the killer.
  const bool pk = !Is_Monster_Slot(s.Attacker) && !Is_Monster_Slot(s.Target);
  const bool killed = modPlayer_Reduce_Life(s.Target, b.Damage, 0, pk ? s.Attacker : 0) != 0;
  if (!killed) {
    if (item.StaminaDamage != 0) {
      PlayerRecord& t = PlayerAt(s.Target);
      // A stamina-damaging weapon takes 1.1 times the pre-armour damage, unclamped, from a
      // survivor's stamina.
      t.Stamina = Nearest(t.Stamina - b.StaminaBase * 1.1);
    }
    Knock_Out(s);
  } else {
    Account_Kill(s, pk, true);
  }

  const PlayerRecord& t = PlayerAt(s.Target);
  modItem_Drop_Blood(b.Damage, t.Xpos, t.Ypos, t.Zpos, s.Target);
  // The event fires 0.2 seconds on: Resurrect after a kill, Death_Scream otherwise.
  modEvent_Add_Event(killed ? Resurrect : Death_Scream, GetTime() + 0.2, t.ConnectionIndex, s.Target, 0, 0, 0, 0);
  // Only a target with life to measure by earns experience here.
  std::int32_t experience = 0;
  // Experience is the share of maximum life taken times KillExp: 10 damage of 100 life with
  // KillExp 500 gives 50.
  if (t.MaxLife > 0) experience = CInt32(RoundHalfEven(static_cast<double>(b.Damage) / t.MaxLife * t.KillExp));
  modPlayer_Raise_Exp(s.Attacker, experience);
  modPlayer_Raise_Skill_Exp(s.Attacker, s.Skill, CInt16(experience), 0);
  modItem_Weapon_Use(s.Attacker);
  if (b.ShieldLevel > 0) modItem_Sheild_Use(s.Target, b.ShieldLevel);
  if (Is_Monster_Slot(s.Attacker)) {
    MonsterRecord& m = Monsters.at(PlayerAt(s.Attacker).MonsterIndex);
    if (m.RaceMonster != 0) m.GrowthPoints = Add16(m.GrowthPoints, t.Level);
  }
  // A hit shell blasts the target's own cell after the damage above.
  if (strength >= 1) modMisc_Explode(t.Xpos, t.Ypos, t.Zpos, strength, -1, 0, PlayerAt(s.Attacker).UUID);
}

}  // namespace

std::int16_t modPlayer_Fast_Projectile_Attack(std::int16_t attacker, std::int16_t& target) {
  // The attack runs on a local copy, so the caller's target variable is never written.
  std::int16_t unchanged = target;  // nothing is reflected: the caller's target stays
  AttackState s{attacker, unchanged};
  try {
    std::int16_t minimum = 1;
    std::int16_t maximum = 1;
    std::int16_t distance = 0;
    bool cover = false;
    // A refused attack returns 0 and charges nothing.
    if (!Attack_Refusals(s, minimum, maximum, distance, true, cover)) return 0;
    const std::int16_t chance = Hit_Chance(s, distance, cover);
    const std::int16_t strength = Explosion_Strength(PlayerAt(attacker));
    Show_Shot(s, strength);
    // From here on the attack is committed. If an error escapes past this point, the catch still
    // bills the attacker through Charge_Attacker.
    s.Decided = true;
    const std::int16_t roll = Nearest(CombatDraw() * 100.0f);
    const PlayerRecord& a = PlayerAt(attacker);
    // A super administrator sees "chance : roll" before the outcome.
    if (a.SuperAdmin != 0) {
      Send_V_Text(a.ConnectionIndex, std::to_string(chance).append(" : ").append(std::to_string(roll)), 7, 0);
    }
    if (roll < chance) {
      Hit(s, strength);
    } else {
      Miss(s, strength);
    }
    Attack_Tail(s, true);
  } catch (...) {
    LogErrorLine(std::string("Error_modPlayer_Fast_Projectile_Attack : ").append(CurrentErrorDescription()));
    // Charging the attacker gets its own guard, so an error there is handled by Guard rather than
    // leaving the catch.
    if (s.Decided) Guard("modPlayer_Fast_Projectile_Attack", [&] { Charge_Attacker(s, true); });
  }
  return s.Result;
}
