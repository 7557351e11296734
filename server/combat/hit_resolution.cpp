/*
 * Resolves a blow that has already beaten the defence. Resolve_Hit may first turn a reflected
 * attack back onto the attacker. Damage_Of then builds the raw damage from the weapon, criticals
 * and DAMAGEPERCENT, and Shield_And_Armour takes off the shield and the armour of the aimed
 * location. The result is capped at the target's life before poison, essence steal, messages, life
 * loss, experience, wear and blood follow, and a killing blow goes on to Account_Kill. Every step
 * after reflection reads s.Target, so all of them act on the swapped target when the attack was
 * reflected.
 */
#include <string>

#include "base/numbers.h"
#include "combat/armor_level.h"
#include "combat/attack_state.h"
#include "combat/attack_values.h"
#include "combat/combat_draws.h"
#include "combat/essence_steal.h"
#include "combat/kill_accounting.h"
#include "combat/shields.h"
#include "commands/global_message.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/guild_wars.h"
#include "items/carried/equipment_wear.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/map/blood.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "modes/conquest.h"
#include "modes/thralls.h"
#include "monsters/monster_attack_log.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/resurrection.h"
#include "players/skills/skill_training.h"
#include "players/store/player_directory.h"
#include "world/view/effect_broadcasts.h"

namespace {

// Rounds half to even before narrowing, so 2.5 gives 2 and 3.5 gives 4.
std::int16_t Nearest(double value) { return CInt16(RoundHalfEven(value)); }

// Strips spaces from both ends only, so "  Bob " becomes "Bob"; an empty or all-space text returns
// an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Name(std::int16_t slot) { return Trimmed(PlayerAt(slot).Name.Value()); }
std::string Directory_Name(std::int32_t uuid) { return Trimmed(PlayerDirectory.at(uuid).Name.Value()); }

// True only for a monster slot whose monster definition sets LogHistory; characters never log
// through this.
bool Logs_History(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (!Is_Monster_Slot(slot)) return false;
  return MonsterDefs.at(Monsters.at(p.MonsterIndex).MonsterNo).LogHistory != 0;
}

// Damage before the target's life caps it: the weapon, criticals, shield and
// armour of the location struck; a fifth of the target's life when equalized.
Blow Damage_Of(const AttackState& s) {
  const PlayerRecord& a = PlayerAt(s.Attacker);
  const PlayerRecord& t = PlayerAt(s.Target);
  const ItemDef& item = ItemDefs.at(s.Item);
  Blow b;
  // Base damage is the weapon damage plus any bonus from readied ammo.
  b.Damage = Add16(modPlayer_Attack_Damage(s.Attacker), s.AmmoBonus);
  // With no weapon damage a base is drawn: a draw of 0.5 and AttackValue 100 give nearest(0.5 * 9
  // + 1) = nearest(5.5) = 6.
  if (b.Damage == 0) b.Damage = Nearest(CombatDraw() * (s.AttackValue / 20.0f + 4.0f) + 1.0f);

  // An equalized side at either end overrides everything else, with no critical, scaling, shield
  // or armour, and StaminaBase is left untouched. For example, MaxLife 52 gives nearest(10.4) =
  // 10.
  if (a.Equalized != 0 || t.Equalized != 0) {
    b.Damage = Nearest(t.MaxLife * 0.2);
    return b;
  }
  // Margins are tested from the largest down: AttackValue 160 against DefenceValue 50 is a margin
  // of 110 and triples the damage. The item's CriticalBonus chance takes a draw only when neither
  // margin applies.
  if (s.AttackValue > s.DefenceValue + 100) {
    b.Critical = " critically";
    b.Damage = Mul16(b.Damage, 3);
  } else if (s.AttackValue > s.DefenceValue + 50) {
    b.Critical = " critically";
    b.Damage = Mul16(b.Damage, 2);
  } else if (item.CriticalBonus > 0 && CombatDraw() * 100.0f < item.CriticalBonus) {
    b.Critical = " critically";
    b.Damage = Mul16(b.Damage, 2);
  }
  // StaminaBase is taken after scaling but before shield, armour and the life cap, so stamina
  // damage in Resolve_Hit works from this larger figure.
  b.Damage = Nearest(static_cast<float>(b.Damage) * Settings.DAMAGEPERCENT);
  b.StaminaBase = b.Damage;

  Shield_And_Armour(s, b, item.IgnoreArmor != 0);
  return b;
}

}  // namespace

// Records a kill after the life loss. With fastProjectile set it still sends messages, writes
// logs, counts kills, adds conquest points and writes the guild log. It skips thrall accounting,
// the killed-by list, the mule mail and the outlaw death.
void Account_Kill(const AttackState& s, bool pk, bool fastProjectile) {
  PlayerRecord& a = PlayerAt(s.Attacker);
  PlayerRecord& t = PlayerAt(s.Target);
  const std::string attacker = Name(s.Attacker);
  const std::string target = Name(s.Target);

  // An attacker with a thrall owner adds the victim's level to its own directory ThrallData when
  // it has a positive UUID, and killing its own owner calls modBitch_Freedom.
  if (!fastProjectile && a.ThrallOwnerUUID != 0) {
    if (a.UUID > 0) {
      DirectoryEntry& e = PlayerDirectory.at(a.UUID);
      e.ThrallData = Add32(e.ThrallData, t.Level);
    }
    if (a.ThrallOwnerUUID == t.UUID) modBitch_Freedom(s.Attacker, s.Target);
  }

  // A slain character gets the death text on channels 3 and 6, and everyone gets a global message.
  // The history entry here is made only when the killer is a monster whose definition logs
  // history.
  if (!Is_Monster_Slot(s.Target)) {
    const std::string text =
        std::string("You are killed by ").append(attacker).append(". (If you don't resurrect, EXIT world then re-ENTER)");
    Send_Text(t.ConnectionIndex, text, 3);
    Send_Text(t.ConnectionIndex, text, 6);
    modMisc_Send_Global_Message(std::string(attacker).append(" killed ").append(target).append("."), 6);
    if (!fastProjectile) modPlayer_KilledBy(s.Attacker, s.Target);
    if (Logs_History(s.Attacker)) {
      modHistory_Log(std::string(attacker).append(" killed ").append(target), t.Xpos, t.Ypos, t.Zpos);
    }
  } else {
    // A slain monster is logged when its own definition asks for it, and a slain tame is logged
    // with its owner's name regardless.
    Send_Text(a.ConnectionIndex, std::string("You killed ").append(target).append("."), 6);
    if (Logs_History(s.Target)) {
      modHistory_Log(std::string(attacker).append(" killed ").append(target), t.Xpos, t.Ypos, t.Zpos);
    }
    if (t.TameOwnerIndex >= 1) {
      const std::string owner = Directory_Name(TameOwners.at(t.TameOwnerIndex).OwnerUUID);
      modHistory_Log(std::string(attacker).append(" killed ").append(owner).append("'s tame ").append(target), t.Xpos,
                     t.Ypos, t.Zpos);
    }
  }

  // Player-kill counters move only while PKWait is at most 19999, and each counted kill adds 100.
  // PKWait 19950 counts and becomes 20050, so the next player kill is not counted.
  if (pk && a.PKWait <= 19999) {
    a.PKWait = Add16(a.PKWait, 100);
    a.PlayerKills = Add32(a.PlayerKills, 1);
    t.PKDeaths = Add32(t.PKDeaths, 1);
  }
  // Every kill counts, and conquest gives 5 points for a monster and 10 for a character.
  a.Kills = Add32(a.Kills, 1);
  if (Settings.CONQUEST != 0) modConquest_Add_Point(s.Attacker, Is_Monster_Slot(s.Target) ? 5 : 10);
  modGuild_Log_PK(s.Attacker, s.Target);
  if (fastProjectile) return;

  // A victim with an owner UUID is a trader or mule, and its owner is mailed the place of death
  // and the killer's name.
  if (t.OwnerUUID != 0) {
    modMail_Add_2("<system>", Directory_Name(t.OwnerUUID),
                  std::string("Your trader/mule ")
                      .append(target)
                      .append(" was killed at ")
                      .append(std::to_string(t.Xpos))
                      .append(",")
                      .append(std::to_string(t.Ypos))
                      .append(" by ")
                      .append(attacker));
  }
  modPlayer_Outlaw_Death(s.Target, s.Attacker);
}

// Reduces b.Damage in place. IgnoreShields zeroes the shield level before the break test, so such
// a weapon never breaks a shield. A ShieldBreak weapon breaks the shield when damage exceeds six
// times its level: shield 5 breaks at 31 but not at 30.
void Shield_And_Armour(const AttackState& s, Blow& b, bool ignoreArmor) {
  b.ShieldLevel = modPlayer_Shield_AL(s.Target, s.DamageType);
  if (ItemDefs.at(s.Item).IgnoreShields != 0) b.ShieldLevel = 0;
  if (ItemDefs.at(s.Item).ShieldBreak != 0 && b.ShieldLevel > 0 && b.Damage > 6 * b.ShieldLevel) {
    modPlayer_Break_Shield(s.Target, s.Attacker, b.Damage);
  }

  std::int16_t armour = 0;
  // The aim picks location and scale: legs take 90%, the head 110%, and anything else the chest at
  // full damage. Wear is charged with the location's armour level even when ignoreArmor later
  // zeroes it.
  if (s.Aim == 1) {
    b.Damage = Nearest(b.Damage * 0.9);
    armour = modPlayer_Leg_Armor_Level(s.Target, s.DamageType);
    b.Location = "legs";
    modItem_Low_Armor_Use(s.Target, armour);
  } else if (s.Aim == 2) {
    b.Damage = Nearest(b.Damage * 1.1);
    armour = modPlayer_Head_Armor_Level(s.Target, s.DamageType);
    b.Location = "head";
    modItem_Head_Armor_Use(s.Target, armour);
  } else {
    armour = modPlayer_Armor_Level(s.Target, s.DamageType);
    b.Location = "chest";
    modItem_Armor_Use(s.Target, armour);
  }
  const PlayerRecord& struck = PlayerAt(s.Target);
  // A drunk target, with a chance of DrunkPenalty percent, gains a fifth of the penalty as armour,
  // so DrunkPenalty 30 adds 6.
  if (struck.DrunkPenalty > 0 && CombatDraw() * 100.0f < struck.DrunkPenalty) {
    armour = Nearest(struck.DrunkPenalty / 5.0 + armour);
  }
  // Running after the drunk bonus, this discards that bonus too.
  if (ignoreArmor) armour = 0;
  // Armour comes off first, then the shield: damage 20, armour 8 and shield 5 leave 7, and a
  // target in water then takes nearest(3.5) = 4.
  b.Damage = Sub16(Sub16(b.Damage, armour), b.ShieldLevel);
  if (struck.InWater != 0) b.Damage = Nearest(b.Damage * 0.5);
  // Every blow does at least 1 before the life cap in Resolve_Hit.
  if (b.Damage < 1) b.Damage = 1;
}

// Runs on every landed blow, killing or not; the attacker's poison amount and rate come back
// through the two out-parameters.
void Poison_Target(const AttackState& s) {
  std::int16_t poison = 0;
  std::int16_t rate = 0;
  modPlayer_Poison_Damage(s.Attacker, poison, rate);
  PlayerRecord& t = PlayerAt(s.Target);
  t.Poison = Add16(t.Poison, poison);
  // The blow's knock-out value is the strength the poison bites with on each
  // upkeep pass: every hit averages its poison rate into it, so an unpoisoned
  // hit halves it.
  t.PoisonStrength = Nearest(Add16(t.PoisonStrength, rate) / 2.0);
  if (t.Poison > Settings.MAXPOISON) t.Poison = Settings.MAXPOISON;
  // Both sides are told only when poison was added, though the strength is averaged on every hit:
  // strength 7 with rate 0 becomes nearest(3.5) = 4.
  if (poison > 0) {
    Send_Text(PlayerAt(s.Attacker).ConnectionIndex,
              std::string("You poison ").append(Name(s.Target)).append(" for ").append(std::to_string(poison)), 8);
    Send_Text(t.ConnectionIndex, Name(s.Attacker).append(" poisoned you for ").append(std::to_string(poison)), 3);
  }
}

// Builds both texts from one pattern, where Critical is either empty or " critically". The
// attacker reads the verb, the target's name, the location, the amount and the type name on
// channel 8, and the target reads the same about itself on channel 3.
void Tell_Hit(const AttackState& s, const Blow& b, const std::string& verb) {
  const std::string type = modItem_Damage_Type_Name(s.DamageType);
  const std::string amount = std::to_string(b.Damage);
  Send_Text(PlayerAt(s.Attacker).ConnectionIndex,
            std::string("You")
                .append(b.Critical)
                .append(" ")
                .append(verb)
                .append(" ")
                .append(Name(s.Target))
                .append(" in the ")
                .append(b.Location)
                .append(" for ")
                .append(amount)
                .append(" ")
                .append(type)
                .append(" damage"),
            8);
  Send_Text(PlayerAt(s.Target).ConnectionIndex,
            Name(s.Attacker)
                .append(b.Critical)
                .append(" ")
                .append(verb)
                .append(" you in the ")
                .append(b.Location)
                .append(" for ")
                .append(amount)
                .append(" ")
                .append(type)
                .append(" damage"),
            3);
}

void Resolve_Hit(AttackState& s) {
  const PlayerRecord& a0 = PlayerAt(s.Attacker);
  // Reflection only works against a character and never from an equalized attacker. The attacker
  // then strikes itself with its own item, and only s.Target changes, not the caller's target.
  if (!Is_Monster_Slot(s.Target) && a0.Equalized == 0 && modItem_Reflect(s.Target)) {
    Send_V_Text(PlayerAt(s.Target).ConnectionIndex, Name(s.Attacker).append("'s attack has been reflected!"), 7, 0);
    s.Target = s.Attacker;
  }
  const ItemDef& item = ItemDefs.at(s.Item);
  Blow b = Damage_Of(s);

  // The verb is chosen from the damage before it is capped at the target's life, so a killing blow
  // reads as hard as it was.
  const std::string verb = modItem_Damage_Type_Attack(s.DamageType, b.Damage);
  // From here b.Damage never exceeds the life left, so logs, experience and blood use the capped
  // figure.
  if (PlayerAt(s.Target).Life < b.Damage) b.Damage = PlayerAt(s.Target).Life;

  Poison_Target(s);
  modPlayer_EssenceSteal(s.Attacker, s.Target, item.EssenceSteal);

  Tell_Hit(s, b, verb);
  {
    const PlayerRecord& t = PlayerAt(s.Target);
    modMisc_Send_Animation(s.Item > 0 ? item.AttackAnimation : 1, t.Xpos, t.Ypos, t.Zpos, 0);
  }

  // A player kill needs characters on both sides, and only then is the attacker passed as killer
  // to the life loss.
  const bool pk = !Is_Monster_Slot(s.Attacker) && !Is_Monster_Slot(s.Target);
  modMonster_Log_Attack(s.Attacker, s.Target, b.Damage);
  const bool killed = modPlayer_Reduce_Life(s.Target, b.Damage, 0, pk ? s.Attacker : 0) != 0;
  if (!killed) {
    // Stamina damage applies only to a survivor and uses StaminaBase, so a base of 20 takes 22
    // stamina.
    if (item.StaminaDamage != 0) {
      PlayerRecord& t = PlayerAt(s.Target);
      t.Stamina = Nearest(t.Stamina - b.StaminaBase * 1.1);
    }
  } else {
    Account_Kill(s, pk, false);
  }

  const PlayerRecord& t = PlayerAt(s.Target);
  // An event is queued 0.2 seconds later: Resurrect for a killed target, Death_Scream otherwise.
  modEvent_Add_Event(killed ? Resurrect : Death_Scream, GetTime() + 0.2, t.ConnectionIndex, s.Target, 0, 0, 0, 0);

  // A target without life to measure by (MaxLife 0) earns by its level.
  std::int32_t experience = 0;
  // Experience is the share of MaxLife struck times KillExp, so 10 damage of 50 life with KillExp
  // 200 gives 40. If that rounds below 1, Level times damage is used instead, so level 5 and 2
  // damage give 10.
  if (t.MaxLife > 0) experience = CInt32(RoundHalfEven(static_cast<double>(b.Damage) / t.MaxLife * t.KillExp));
  if (experience < 1) experience = Mul32(t.Level, b.Damage);
  modPlayer_Raise_Exp(s.Attacker, experience);
  // The same amount, narrowed to 16 bits, trains the attack skill chosen in Attack_And_Defence.
  modPlayer_Raise_Skill_Exp(s.Attacker, s.Skill, CInt16(experience), 0);

  if (Is_Monster_Slot(s.Attacker)) {
    MonsterRecord& m = Monsters.at(PlayerAt(s.Attacker).MonsterIndex);
    // A race monster grows by the struck target's level, while a character attacker wears its
    // weapon instead.
    if (m.RaceMonster != 0) m.GrowthPoints = Add16(m.GrowthPoints, t.Level);
  } else {
    modItem_Weapon_Use(s.Attacker);
  }
  // Shield wear uses the shield level after IgnoreShields, so an ignored shield is not worn.
  if (b.ShieldLevel > 0) modItem_Sheild_Use(s.Target, b.ShieldLevel);
  modItem_Drop_Blood(b.Damage, t.Xpos, t.Ypos, t.Zpos, s.Target);
}
