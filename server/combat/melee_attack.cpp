/*
 * Runs one attack from start to end. modPlayer_Attack passes an AttackState through
 * Attack_Refusals, which rejects the attack or fills in the item, damage type, range and ammo.
 * Attack_And_Defence then computes the two contest values; a higher attack goes to Resolve_Hit and
 * anything else to Evade. Attack_Tail charges the attacker and updates both sides. Decided marks
 * the span in which an error must still charge the attacker, and fastProjectile lets other callers
 * skip the stamina and equalized-zone rules.
 */
#include "combat/melee_attack.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/ammunition.h"
#include "combat/attack_permission.h"
#include "combat/attack_state.h"
#include "combat/attack_values.h"
#include "combat/combat_draws.h"
#include "combat/kill_accounting.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "monsters/monster_record.h"
#include "npcs/taming.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "players/stealth_scan.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/player_location_updates.h"
#include "world/view/sight_line.h"
#include "world/world_maps.h"

namespace {

std::int16_t Nearest(double value) { return CInt16(RoundHalfEven(value)); }

// With NEWCOMBATROLL set, the fixed skill value is used and the chance is left to
// modPlayer_Attack_New_Roll; otherwise each test is a roll.
std::int16_t Skill_Test(std::int16_t slot, std::int16_t skill) {
  return Settings.NEWCOMBATROLL != 0 ? modPlayer_Skill_Value(slot, skill) : modPlayer_Skill_Roll(slot, skill);
}

}  // namespace

bool Attack_Refusals(AttackState& s, std::int16_t& minimum, std::int16_t& maximum, std::int16_t& distance,
                     bool fastProjectile, bool& cover) {
  PlayerRecord& a = PlayerAt(s.Attacker);
  const PlayerRecord& t = PlayerAt(s.Target);
  // Refusals before the sight-line test cost no time or stamina.
  if (a.ConnectionIndex <= 0 || t.ConnectionIndex <= 0) return false;
  if (!modPlayer_Attack_OK(s.Attacker, s.Target)) return false;
  if (a.Stamina <= 0) return false;
  if (a.LastAttackTime > GetTime()) return false;

  // A negative item refuses the attack; 0 means bare hands, which bash.
  s.Item = modPlayer_Attack_Range(s.Attacker, minimum, maximum);
  if (s.Item < 0) return false;
  if (s.Item > 0) {
    s.DamageType = ItemDefs.at(s.Item).WeaponDamageType;
  } else {
    s.DamageType = 2;  // bare hands bash
    if (a.Equalized != 0 && !fastProjectile) {
      Send_Text(a.ConnectionIndex, "A weapon is required in an equalized zone!", 6);
      return false;
    }
  }

  // With a minimum of 2 and a maximum of 5, distance 1 is too close and 6 too far.
  distance = modMisc_Dist(a.Xpos, a.Ypos, t.Xpos, t.Ypos);
  if (distance > maximum) {
    Send_Text(a.ConnectionIndex, "Target too far!", 6);
    return false;
  }
  if (distance < minimum) {
    Send_Text(a.ConnectionIndex, "Target too close!", 6);
    return false;
  }

  std::int16_t profileBonus = 0;
  // cover is reported even when the sight line is blocked, and a blocked line still costs a full
  // attack delay.
  const bool open = modMisc_Open_Sight_Line(a.Xpos, a.Ypos, a.Zpos, t.Xpos, t.Ypos, t.Zpos, profileBonus) != 0;
  cover = profileBonus != 0;
  if (!open) {
    a.LastAttackTime = GetTime() + modPlayer_Attack_Speed(s.Attacker);
    Send_Text(a.ConnectionIndex, "No line of sight!", 6);
    return false;
  }

  // Only character attackers use ammo. Ammo that is not itself a missile weapon adds its
  // DamageHigh and sets the damage type. AmmoUsed makes Charge_Attacker consume one piece and
  // Evade drop one near the target.
  if (!Is_Monster_Slot(s.Attacker) && s.Item > 0 && ItemDefs.at(s.Item).Ammo != 0) {
    if (a.Ammo.ItemID == 0) {
      Send_V_Text(a.ConnectionIndex, "You do not have any ammo readied for this weapon", 6, 0);
      return false;
    }
    const ItemDef& ammo = ItemDefs.at(a.Ammo.ItemID);
    if (ammo.Ammo != ItemDefs.at(s.Item).Ammo) {
      Send_V_Text(a.ConnectionIndex, "You have the wrong ammo readied for this weapon", 6, 0);
      return false;
    }
    s.AmmoUsed = true;
    if (ammo.MissleWeapon == 0) {
      s.AmmoBonus = ammo.DamageHigh;
      s.DamageType = ammo.WeaponDamageType;
    }
  }
  // Death protection ends only once every check has passed.
  a.DeathProtectTime = 0;
  return true;
}

namespace {

void Attack_And_Defence(AttackState& s, std::int16_t maximum, std::int16_t distance) {
  const double now = GetTime();
  PlayerRecord& a = PlayerAt(s.Attacker);
  const ItemDef& item = ItemDefs.at(s.Item);
  // The attack skill chosen here also receives the experience in Resolve_Hit.
  s.Skill = modPlayer_Attack_Skill(s.Attacker);
  s.AttackValue = Skill_Test(s.Attacker, s.Skill);

  std::int16_t defenceSkill = SkillMeleeDefense;
  if (item.MissleWeapon != 0) {
    defenceSkill = SkillMissleDefense;
    std::int16_t animation = 0;
    if (a.Ammo.ItemID != 0) animation = ItemDefs.at(a.Ammo.ItemID).ProjectileAnimation;
    if (animation == 0) animation = item.ProjectileAnimation;
    const PlayerRecord& t = PlayerAt(s.Target);
    if (animation != 0) modMisc_Send_Projectile(animation, a.Xpos, a.Ypos, a.Zpos, t.Xpos, t.Ypos, 0);
  }
  s.DefenceValue = Skill_Test(s.Target, defenceSkill);
  // When the weapon's skill is marked DefendSelf, the defender tests that skill instead.
  if (item.CombatSkill > 0 && SkillDefs.at(item.CombatSkill).DefendSelf != 0) {
    s.DefenceValue = Skill_Test(s.Target, item.CombatSkill);
  }
  // CTF items replace both values with draws scaled to 0 to 100, and the modifiers below still
  // apply.
  if (s.Item > 0 && item.CTF != 0) {
    s.AttackValue = Nearest(CombatDraw() * 100.0f);
    s.DefenceValue = Nearest(CombatDraw() * 100.0f);
  }
  if (a.Stealth == 1) {
    s.AttackValue = Nearest(modPlayer_Skill_Value(s.Attacker, SkillStealth) * 0.1 + s.AttackValue);
  }

  // Moving within the last 2 seconds costs 20. The attacker always pays it, the defender only when
  // the weapon's maximum range is 1.
  const float recent = static_cast<float>(now) - 2.0f;
  PlayerRecord& t = PlayerAt(s.Target);
  if (recent < a.LastMoveTime) s.AttackValue = Sub16(s.AttackValue, 20);
  if (recent < t.LastMoveTime && maximum == 1) s.DefenceValue = Sub16(s.DefenceValue, 20);
  s.AttackValue = Sub16(s.AttackValue, a.MobEffect);
  s.DefenceValue = Sub16(s.DefenceValue, t.MobEffect);

  // An exhausted or passed-out defender is lifted to 1 stamina and loses three quarters of
  // defence. Ice or blindness quarters it again, so 80 can fall to 20 and then 5.
  if (t.Stamina <= 0 || t.PassedOut > 0) {
    t.Stamina = 1;
    s.DefenceValue = Nearest(s.DefenceValue * 0.25);
  }
  if (t.Ice > 0 || t.Blind > 0) s.DefenceValue = Nearest(s.DefenceValue * 0.25);
  // Beyond 4 tiles, attack drops 5 per tile, so distance 7 costs 15.
  if (distance > 4) s.AttackValue = Sub16(s.AttackValue, Mul16(distance - 4, 5));

  // Elevation counts only at Zpos 0, where the higher side gains the difference times
  // ATTACKELEVATIONBONUS.
  if (a.Zpos == 0) {
    const std::int32_t difference = Elevation_Map(a.Xpos, a.Ypos) - Elevation_Map(t.Xpos, t.Ypos);
    if (difference > 0) s.AttackValue = Add16(s.AttackValue, Mul16(difference, Settings.ATTACKELEVATIONBONUS));
    if (difference < 0) s.DefenceValue = Add16(s.DefenceValue, Mul16(-difference, Settings.ATTACKELEVATIONBONUS));
  }

  s.Aim = a.SoccerMode;
  // Missiles beyond 5 tiles draw the aim, truncated to a whole number. Legs are easier at +10%
  // attack and the head harder at -10%, matching the 0.9 and 1.1 damage scales in
  // Shield_And_Armour.
  if (item.MissleWeapon != 0 && distance > 5) s.Aim = static_cast<std::int16_t>(CombatDraw() * 3.0f);
  if (s.Aim == 1) s.AttackValue = Nearest(s.AttackValue * 1.1);
  if (s.Aim == 2) s.AttackValue = Nearest(s.AttackValue * 0.9);
  if (Settings.NEWCOMBATROLL != 0) modPlayer_Attack_New_Roll(s.AttackValue, s.DefenceValue);
}

void Evade(AttackState& s) {
  s.Result = 2;
  const PlayerRecord& a = PlayerAt(s.Attacker);
  const PlayerRecord& t = PlayerAt(s.Target);
  Send_Text(a.ConnectionIndex, t.Name.Trimmed() + " evaded your attack", 7);
  Send_Text(t.ConnectionIndex, std::string("You evaded ").append(a.Name.Trimmed()).append("'s attack"), 7);
  modMisc_Send_Animation(2, t.Xpos, t.Ypos, t.Zpos, 0);

  // The defender earns experience equal to the attacker's level, and defence skill experience of
  // that level times the defence factor.
  modPlayer_Raise_Exp(s.Target, a.Level);
  const bool missile = ItemDefs.at(s.Item).MissleWeapon != 0;
  const std::int16_t skill = missile ? SkillMissleDefense : SkillMeleeDefense;
  const std::int16_t factor = missile ? Settings.MISSLEDEFENSEFACTOR : Settings.MELEEDEFENSEFACTOR;
  modPlayer_Raise_Skill_Exp(s.Target, skill, Mul16(a.Level, factor), 0);

  if (s.AmmoUsed) {
    // Used ammo lands near the target: a draw of 0.2 gives nearest(X - 0.4) = X. Placed ammo has
    // no owner and decays after ITEMOWNERDECAY.
    const std::int16_t x = Nearest(CombatDraw() * 3.0f + t.Xpos - 1);
    const std::int16_t y = Nearest(CombatDraw() * 3.0f + t.Ypos - 1);
    const std::int32_t placed = modItem_Place_Item(a.Ammo.ItemID, x, y, t.Zpos, 1, 0, 1, -1);
    if (placed > 0) {
      Items.at(placed).Lifetime = Settings.ITEMOWNERDECAY;
      Items.at(placed).OwnerUUID = 0;
    }
  }
  // A race monster also grows from evading, by the attacker's level.
  if (Is_Monster_Slot(s.Target) && Monsters.at(t.MonsterIndex).RaceMonster != 0) {
    MonsterRecord& m = Monsters.at(t.MonsterIndex);
    m.GrowthPoints = Add16(m.GrowthPoints, a.Level);
  }
}

}  // namespace

void Charge_Attacker(AttackState& s, bool fastProjectile) {
  if (s.AmmoUsed) {
    s.AmmoUsed = false;  // taken once, even when a later step fails
    modPlayer_Reduce_Ammo(s.Attacker);
  }
  PlayerRecord& a = PlayerAt(s.Attacker);
  const float speed = modPlayer_Attack_Speed(s.Attacker);
  a.LastAttackTime = GetTime() + speed;
  a.StaminaRegen = 0;
  if (fastProjectile) return;
  a.Stamina = Sub16(a.Stamina, 1);
  if (a.InWater != 0) {
    a.Stamina = Sub16(a.Stamina, 1);
    a.LastAttackTime += speed;
  }
}

void Attack_Tail(AttackState& s, bool fastProjectile) {
  Charge_Attacker(s, fastProjectile);
  // Decided is cleared at once, so an error later in the tail does not charge the attacker a
  // second time.
  s.Decided = false;
  modPlayer_Mob_Effect(s.Attacker);
  modPlayer_Mob_Effect(s.Target);

  PlayerRecord& t = PlayerAt(s.Target);
  if (!fastProjectile) {
    t.Stamina = Sub16(t.Stamina, 1);
    if (t.Stamina < 0) t.Stamina = 0;
  }
  t.StaminaRegen = 0;
  // The target turns on the attacker only when it is not already chasing.
  if (t.ChaseCounter <= 0) {
    t.Target = s.Attacker;
    t.ChaseCounter = Settings.MONSTERCHASE;
  }
  modTame_Rebel(s.Attacker, s.Target);
  modPlayer_Send_Stats(s.Attacker);
  modPlayer_Send_Stats(s.Target);

  PlayerRecord& a = PlayerAt(s.Attacker);
  // A stealthed attacker tests stealth with divisor 2; on failure it is told so and its update is
  // sent.
  if (a.Stealth == 1) {
    std::int16_t divisor = 2;
    if (modPlayer_Stealth(s.Attacker, divisor) == 0) {
      Send_Text(a.ConnectionIndex, "You are spotted!", 3);
      modWorld_Send_Player_Update(a.ConnectionIndex, s.Attacker);
    }
  }
}

// A slot with no connection counts as a monster.
bool Is_Monster_Slot(std::int16_t slot) { return PlayerAt(slot).ConnectionIndex == NoConnection; }

std::int16_t modPlayer_Attack(std::int16_t attacker, std::int16_t& target) {
  // Reflection in Resolve_Hit changes only s.Target, so the caller's target is never reassigned.
  AttackState s{attacker, target};
  try {
    std::int16_t minimum = 1;
    std::int16_t maximum = 1;
    std::int16_t distance = 0;
    bool cover = false;
    if (!Attack_Refusals(s, minimum, maximum, distance, false, cover)) return 0;
    Attack_And_Defence(s, maximum, distance);
    // Decided is set only once both values exist; from here an error still charges the attacker.
    s.Decided = true;
    if (s.AttackValue > s.DefenceValue) {
      s.Result = 1;
      Resolve_Hit(s);
    } else {
      Evade(s);
    }
    Attack_Tail(s, false);
  } catch (...) {
    // Any error is logged with both slots. Because Charge_Attacker clears AmmoUsed first, a
    // repeated charge after it threw takes no second ammo.
    LogErrorLine(std::string("Error: modPlayer_Attack : ApIndex=")
                     .append(std::to_string(attacker))
                     .append(" : TpIndex=")
                     .append(std::to_string(target))
                     .append(": err=")
                     .append(CurrentErrorDescription()));
    // No error may leave the attacker free to strike again at once.
    if (s.Decided) Guard("modPlayer_Attack", [&] { Charge_Attacker(s, false); });
  }
  return s.Result;
}
