// Spells monsters cast at characters: HEAL, ICE, NOVA and HERO share one
// frame (wand, cast delay, mana, mana conversion, growth of race monsters);
// the generic damaging spell has its own numbers and no delay or wand.
#include "magic/monster_spells.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armor_level.h"
#include "combat/attack_permission.h"
#include "combat/kill_accounting.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "magic/effect_common.h"
#include "magic/wands.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/console_model.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/sight_line.h"

namespace {

// Animation numbers passed to Animate, which sends them at the chosen slot's X, Y and Z position.
constexpr std::int16_t kHealAnimation = 5, kIceAnimation = 10, kNovaAnimation = 11, kHeroAnimation = 13;
// Sent only by the generic spell when its target resists; a resisted ICE or NOVA sends no
// animation.
constexpr std::int16_t kResistAnimation = 19;
// Greatest distance at which the generic spell still goes ahead; a target farther away sets its
// answer to 10.
constexpr std::int16_t kOffensiveRange = 7;
// The distance from which every further cell costs the generic spell 5 points of roll.
constexpr std::int16_t kFreeDistance = 5;
// How many characters after the blank Target_In hands to ParseNumber for ICE, NOVA, HERO and the
// generic spell; HEAL passes npos and so reads the whole rest of the text.
constexpr std::size_t kTargetWidth = 10;

using HitFn = void (*)(std::int16_t connection, std::int16_t caster, std::int16_t target);

// What differs between the four spells of the shared frame.
struct FixedSpell {
  // Used in every message; Hostile also takes its length to find the target number, while Heal and
  // Hero pass 4 themselves.
  const char* word;
  std::int16_t mana;        // needed, and the cost mana conversion works on
  std::int16_t conversion;  // the difficulty of that conversion
  std::int16_t range;
  std::int16_t minimum;     // of the caster's roll
  double delay;             // seconds to the next cast
  std::int16_t growth;      // of a race monster caster
  std::size_t targetWidth;  // how many characters of the target number are read
  bool manaBeforeDelay;     // HEAL: its mana first, and it says when it is too soon
  // Set only for HERO: Caster_Ready then refuses a chained caster with a message.
  bool refusesChained;
  bool sightAlways;  // false: only while the console's sight-line box is ticked
  HitFn hit;         // ICE and NOVA: what a spell that is not resisted does
};

void Ice_Hit(std::int16_t connection, std::int16_t caster, std::int16_t target);
void Nova_Hit(std::int16_t connection, std::int16_t caster, std::int16_t target);

// HEAL reaches 20 cells, needs a roll of 20, holds the caster one second, and is the one spell
// that checks mana before the delay and tells of both.
constexpr FixedSpell kHeal{"HEAL", 15, 40, 20, 20, 1, 5, std::string::npos, true, false, false, nullptr};
// ICE tests the sight line whatever the console box says.
constexpr FixedSpell kIce{"ICE", 50, 150, 7, 75, 3, 20, kTargetWidth, false, false, true, Ice_Hit};
// NOVA matches ICE except for a harder conversion (200), a minimum roll of 100, a sight test that
// depends on the console box, and its hit.
constexpr FixedSpell kNova{"NOVA", 50, 200, 7, 100, 3, 20, kTargetWidth, false, false, false, Nova_Hit};
// HERO has no hit function because Hero handles its success itself; it is also the one spell that
// refuses a chained caster.
constexpr FixedSpell kHero{"HERO", 50, 100, 7, 50, 3, 10, kTargetWidth, false, true, false, nullptr};

void Tell(std::int16_t connection, const std::string& text, std::int32_t colour) { Send_Text(connection, text, colour); }

std::string Name_Of(std::int16_t slot) { return PlayerAt(slot).Name.Trimmed(); }

// A slot with neither a connection nor a tame owner. HEAL refuses it only when its MonsterDefs
// type is MonsterTypeMonster; HERO refuses every such slot, the caster included.
bool Untamed_Monster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection && p.TameOwnerIndex == 0; }

// The target number written after the spell's word and the blank behind it;
// nullopt when the text ends there. A number that is none, or that lies
// outside the slot table, raises its error before anything is spent.
std::optional<std::int16_t> Target_In(const std::string& text, std::size_t wordLength, std::size_t width) {
  // The +2 skips the command character before the word and the blank after it: in "\HARM 3" the
  // word has length 4, so reading starts at index 6, the "3". A text of exactly "\HARM " (size 6)
  // gives nullopt.
  const std::size_t from = wordLength + 2;
  if (text.size() <= from) return std::nullopt;
  // Text that is no number (as "x" or "2x"), a number past 16 bits (40000) or a slot outside the
  // table (-1, 9999) raises here or in the PlayerAt call below, so the spell's guard logs its
  // error line before any mana is spent.
  const std::int16_t target = CInt16(ParseNumber(std::string_view(text).substr(from, width)));
  // Called only for its range check on the slot table; the record is not used.
  PlayerAt(target);
  return target;
}

// InUse of 0 marks a free slot; each spell leaves such a target without a word.
bool Empty_Slot(std::int16_t slot) { return PlayerAt(slot).InUse == 0; }

std::int16_t Distance(std::int16_t a, std::int16_t b) {
  const PlayerRecord& p = PlayerAt(a);
  const PlayerRecord& q = PlayerAt(b);
  return modMisc_Dist(p.Xpos, p.Ypos, q.Xpos, q.Ypos);
}

// door receives an extra result of the sight-line call that no spell reads; any nonzero return
// counts as a clear line.
bool In_Sight(std::int16_t a, std::int16_t b) {
  const PlayerRecord& p = PlayerAt(a);
  const PlayerRecord& q = PlayerAt(b);
  std::int16_t door = 0;
  return modMisc_Open_Sight_Line(p.Xpos, p.Ypos, p.Zpos, q.Xpos, q.Ypos, q.Zpos, door) != 0;
}

void Animate(std::int16_t animation, std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  modMisc_Send_Animation(animation, p.Xpos, p.Ypos, p.Zpos, 0);
}

// Practice in BLACK MAGIC and experience, both with the vitae share.
void Earn(std::int16_t slot, std::int16_t skillExperience, std::int32_t experience) {
  modPlayer_Raise_Skill_Exp(slot, SkillBlackMagic, skillExperience, 0);
  modPlayer_Raise_Exp(slot, experience);
}

// A race monster grows by the spells it casts.
void Grow(std::int16_t caster, std::int16_t points) {
  const PlayerRecord& c = PlayerAt(caster);
  if (c.ConnectionIndex != NoConnection) return;
  MonsterRecord& m = Monsters.at(c.MonsterIndex);
  if (m.RaceMonster != 0) m.GrowthPoints = Add16(m.GrowthPoints, points);
}

// The target turns on its attacker.
void Provoke(std::int16_t caster, std::int16_t target) {
  // Every hostile spell calls this before its roll, so even a failed or resisted cast turns the
  // target and restarts its ChaseCounter at Settings.MONSTERCHASE.
  PlayerRecord& t = PlayerAt(target);
  t.Target = caster;
  t.ChaseCounter = Settings.MONSTERCHASE;
}

// The target's MAGIC DEFENSE against the caster's roll, both less their
// MobEffect (the caster's is already off roll); a tie goes to the target.
// Without mana the target defends with a quarter of its roll.
bool Resists(std::int16_t target, std::int16_t roll) {
  std::int16_t defence = modPlayer_Skill_Roll(target, SkillMagicDefense);
  const PlayerRecord& t = PlayerAt(target);
  if (t.Mana <= 0) defence = CInt16(RoundHalfEven(defence * 0.25));
  return Sub16(defence, t.MobEffect) >= roll;
}

// What every hostile spell leaves behind: the crowding of both, and on a
// target the spell reached, its SpellHit and one point of mana.
void After_Hostile(std::int16_t caster, std::int16_t target, bool reached) {
  modPlayer_Mob_Effect(caster);
  modPlayer_Mob_Effect(target);
  if (!reached) return;
  PlayerRecord& t = PlayerAt(target);
  t.SpellHit = -1;
  t.Mana = t.Mana > 0 ? static_cast<std::int16_t>(t.Mana - 1) : std::int16_t{0};
  modPlayer_Send_Stats(target);
}

// The checks on the caster before the target: false after a refusal.
bool Caster_Ready(std::int16_t connection, std::int16_t caster, const FixedSpell& s) {
  const PlayerRecord& c = PlayerAt(caster);
  if (c.Admin != 0 || c.Life <= 0) return false;
  if (!modMagic_Wand_Ready(caster)) return Tell(connection, "You must have a wand readied", 6), false;
  if (s.refusesChained && c.Chained != 0) return Tell(connection, "You are CHAINED!", 6), false;
  // LastCastTime holds the moment Pay allows the next cast: the time of the last cast plus that
  // spell's delay.
  const bool tooSoon = GetTime() < c.LastCastTime;
  const bool poor = c.Mana < s.mana;
  const std::string needs = std::string(s.word) + " requires " + std::to_string(s.mana) + " MANA";
  if (s.manaBeforeDelay) {
    if (poor) return Tell(connection, needs, 6), false;
    if (tooSoon) return Tell(connection, "Casting too fast!", 6), false;
    return true;
  }
  if (tooSoon) return false;
  if (poor) return Tell(connection, needs, 6), false;
  return true;
}

std::int16_t Black_Magic_Roll(std::int16_t caster) {
  // The wand's skill call sees the raw roll; Hostile subtracts the caster's crowding only after
  // this returns.
  const std::int16_t roll = modPlayer_Skill_Roll(caster, SkillBlackMagic);
  modMagic_Wand_Skill(caster, roll);
  return roll;
}

// The price of a cast of the frame, whatever came of it.
void Pay(std::int16_t caster, const FixedSpell& s) {
  // Conversion may halve the cost; a caster untrained in MANA CONVERSION pays the full s.mana.
  const std::int16_t cost = modMagic_Mana_Conversion(caster, s.mana, s.conversion);
  PlayerRecord& c = PlayerAt(caster);
  c.Mana = Sub16(c.Mana, cost);
  c.LastCastTime = GetTime() + s.delay;
  c.DeathProtectTime = 0;
  modMagic_Wand_Use(caster, 1);
  modPlayer_Send_Stats(caster);
  Grow(caster, s.growth);
}

// Without a number the caster heals itself and skips every target test, the extra 100/20 earnings
// and the stats send. A roll below 20 still gives 10 BLACK MAGIC practice and still pays.
void Heal(std::int16_t connection, std::int16_t caster, const std::string& text) {
  const FixedSpell& s = kHeal;
  if (!Caster_Ready(connection, caster, s)) return;
  const std::optional<std::int16_t> named = Target_In(text, 4, s.targetWidth);
  std::int16_t healed = caster;
  if (named) {
    healed = *named;
    if (Empty_Slot(healed)) return;
    const PlayerRecord& t = PlayerAt(healed);
    if (t.Admin != 0 || t.Life <= 0) return;
    if (Distance(caster, healed) > s.range) return Tell(connection, "Target out of range.", 6);
    // Only untamed slots whose kind has the MonsterTypeMonster type are refused; tamed monsters
    // and other kinds may be healed.
    if (Untamed_Monster(t) && MonsterDefs.at(t.MonsterNo).Type == MonsterTypeMonster) {
      return Tell(connection, "You may not cast on a monster", 6);
    }
  }
  const std::int16_t roll = Black_Magic_Roll(caster);
  const bool cast = roll >= s.minimum;
  if (!cast) {
    modPlayer_Raise_Skill_Exp(caster, SkillBlackMagic, 10, 0);
    Tell(connection, "You fail to cast HEAL", 6);
  } else {
    // The base runs from 10 to 14: a draw of 0.99 gives floor(4.95) + 10 = 14, which heals 21 at a
    // wand power of 1.5.
    const double base = std::floor(platform::Rnd() * 5) + 10;
    std::int16_t amount = CInt16(RoundHalfEven(static_cast<float>(base) * modMagic_Wand_Power(caster)));
    PlayerRecord& h = PlayerAt(healed);
    // The heal is cut to what is missing: a rat at 2 of 10 life drawing 12 gets 8. At full life
    // the amount is 0, but the texts and the 50/10 earnings still follow.
    const std::int16_t wound = Sub16(h.MaxLife, h.Life);
    if (amount > wound) amount = wound;
    h.Life = Add16(h.Life, amount);
    if (h.Life > h.MaxLife) h.Life = h.MaxLife;
    const std::string number = std::to_string(amount);
    if (named) {
      Tell(connection, "You HEAL " + Name_Of(healed) + " for " + number + " life", 11);
      Send_Text(h.ConnectionIndex, Name_Of(caster) + " HEALs you for " + number, 11);
      Animate(kHealAnimation, healed);
      modPlayer_Send_Stats(healed);
      // A positive heal on another adds 100 practice and 20 experience to the 50 and 10 below,
      // making 150 and 30 in all.
      if (amount > 0) Earn(caster, 100, 20);
    } else {
      Tell(connection, "You HEAL yourself for " + number + " life", 11);
      Animate(kHealAnimation, caster);
    }
    Earn(caster, 50, 10);
  }
  Pay(caster, s);
  if (cast && named) modPlayer_Send_Stats(healed);
}

void Ice_Hit(std::int16_t connection, std::int16_t caster, std::int16_t target) {
  // n runs from 1 to 4, rounded half to even: a draw of 0.5 gives 2.5, so 2. Ice grows by half the
  // wand power times n: power 1 and n 2 give 1, power 3 and n 4 give 6, and power 0 gives 0,
  // raised to the minimum of 1.
  const double n = RoundHalfEven(platform::Rnd() * 3 + 1);
  std::int16_t amount = CInt16(RoundHalfEven(modMagic_Wand_Power(caster) / 2.0F * static_cast<float>(n)));
  if (amount < 1) amount = 1;
  Tell(connection, "You ICE " + Name_Of(target), 8);
  Send_Text(PlayerAt(target).ConnectionIndex, Name_Of(caster) + " ICE'd you", 3);
  Animate(kIceAnimation, target);
  PlayerRecord& t = PlayerAt(target);
  t.Ice = Add16(t.Ice, amount);
  const std::int16_t level = PlayerAt(target).Level;
  // The caster earns by the target's level: 5 practice and 2 experience per level.
  Earn(caster, Mul16(5, level), Mul32(2, level));
}

void Nova_Hit(std::int16_t connection, std::int16_t caster, std::int16_t target) {
  Tell(connection, "You cast NOVA on " + Name_Of(target) + " reducing skills", 8);
  Send_Text(PlayerAt(target).ConnectionIndex, Name_Of(caster) + " cast NOVA on you, reducing SKILLS", 3);
  Animate(kNovaAnimation, target);
  const float power = modMagic_Wand_Power(caster);
  // A penalty of 15 to 30 times the wand power: a draw of 0.5 gives 22.5, rounded to 22. CByte
  // raises once the result passes a byte, as 22.5 x 12 = 270, which stops the spell inside its
  // guard before Pay.
  const std::uint8_t penalty = CByte(RoundHalfEven(static_cast<float>(platform::Rnd() * 15 + 15) * power));
  // The penalty lasts 10 to 20; a draw of 0.5 gives 15.
  const std::uint8_t time = CByte(RoundHalfEven(platform::Rnd() * 10 + 10));
  PlayerRecord& t = PlayerAt(target);
  t.SkillPenalty = penalty;
  t.SkillPenaltyTime = time;
  const std::int16_t level = t.Level;
  Earn(caster, Mul16(5, level), Mul32(2, level));
  // Queues a Death_Scream 0.2 seconds ahead, carrying the target's connection and slot.
  modEvent_Add_Event(Death_Scream, GetTime() + 0.2, PlayerAt(target).ConnectionIndex, target, 0, 0, 0, 0);
  modPlayer_Send_Skills(target);
}

// ICE and NOVA: answer is set once the target passed the range and sight tests.
void Hostile(std::int16_t connection, std::int16_t caster, const std::string& text, const FixedSpell& s, bool& answer) {
  if (!Caster_Ready(connection, caster, s)) return;
  const std::string word = s.word;
  const std::optional<std::int16_t> named = Target_In(text, word.size(), s.targetWidth);
  if (!named) return Tell(connection, word + " requires a target", 6);
  const std::int16_t target = *named;
  if (Empty_Slot(target) || !modPlayer_Attack_OK(caster, target)) return;
  if (Distance(caster, target) > s.range) return Tell(connection, "Target out of " + word + " range", 6);
  const bool sightMatters = s.sightAlways || platform::Console().CheckBoxes["chkUseSightLine"].Value;
  if (sightMatters && !In_Sight(caster, target)) {
    return Tell(PlayerAt(caster).ConnectionIndex, "No line of sight!", 6);
  }
  answer = true;
  Provoke(caster, target);
  // Crowding comes off before both the minimum and the resist test: a roll of 80 with MobEffect 10
  // becomes 70 and fails ICE's 75.
  const std::int16_t roll = Sub16(Black_Magic_Roll(caster), PlayerAt(caster).MobEffect);
  const bool cast = roll >= s.minimum;
  if (!cast) {
    modPlayer_Raise_Skill_Exp(caster, SkillBlackMagic, 10, 0);
    Tell(connection, "You fail to cast " + word + " (" + std::to_string(s.minimum) + " CS needed)", 7);
  } else if (Resists(target, roll)) {
    const std::int16_t level = PlayerAt(caster).Level;
    modPlayer_Raise_Skill_Exp(target, SkillMagicDefense, Mul16(5, level), 0);
    modPlayer_Raise_Exp(target, Mul32(2, level));
    Tell(connection, Name_Of(target) + " resists your " + word + " spell", 7);
    Send_Text(PlayerAt(target).ConnectionIndex, "You resist " + Name_Of(caster) + " " + word + " spell", 7);
  } else {
    s.hit(connection, caster, target);
  }
  // Whether the roll met the minimum, not the outcome, decides the marking: a resisted spell still
  // costs the target a point of mana.
  After_Hostile(caster, target, cast);
  Pay(caster, s);
}

// There is no attack permission, sight test or Provoke here. Range is checked before life, so a
// dead target out of range still gets the range text. A roll below 50 still sets answer and pays.
void Hero(std::int16_t connection, std::int16_t caster, const std::string& text, bool& answer) {
  const FixedSpell& s = kHero;
  if (!Caster_Ready(connection, caster, s)) return;
  const std::optional<std::int16_t> named = Target_In(text, 4, s.targetWidth);
  const std::int16_t target = named.value_or(caster);
  if (Empty_Slot(target)) return;
  const PlayerRecord& t = PlayerAt(target);
  if (t.Admin != 0) return;
  if (Distance(caster, target) > s.range) return Tell(connection, "Target out of HERO range", 6);
  if (t.Life <= 0) return;
  if (Untamed_Monster(t)) return Tell(connection, "You may not cast on a NPC/monster", 6);
  answer = true;
  const std::int16_t roll = Black_Magic_Roll(caster);
  if (roll < s.minimum) {
    modPlayer_Raise_Skill_Exp(caster, SkillBlackMagic, 10, 0);
    Tell(connection, "You fail to cast HERO (50 CS needed)", 7);
  } else {
    Tell(connection, "You cast HERO on " + Name_Of(target) + " improving skills", 8);
    // On another, the caster earns 100 practice and 40 experience on top of the 50 and 20 below,
    // making 60 experience in all.
    if (target != caster) {
      Send_Text(PlayerAt(target).ConnectionIndex, Name_Of(caster) + " cast HERO on you, improving SKILLS", 8);
      Earn(caster, 100, 40);
    }
    Animate(kHeroAnimation, target);
    const float power = modMagic_Wand_Power(caster);
    const std::uint8_t bonus = CByte(RoundHalfEven(static_cast<float>(platform::Rnd() * 15 + 15) * power));
    // The duration follows the roll: 100 gives 10 + 15 = 25, and 2000 gives 215, capped at 200.
    // Since the roll is at least 50 here, time stays between 20 and 200 and fits a byte.
    double time = RoundHalfEven(roll / 10.0 + 15);
    if (time > 200) time = 200;
    PlayerRecord& hero = PlayerAt(target);
    hero.SkillBonus = bonus;
    hero.SkillBonusTime = CByte(time);
    Earn(caster, 50, 20);
    modPlayer_Send_Skills(target);
  }
  Pay(caster, s);
}

// The blow of a generic spell that was not resisted.
void Strike(std::int16_t caster, std::int16_t target, const std::string& name, std::int16_t base,
            std::int16_t animation, std::int16_t distance) {
  const double half = base / 2.0;
  std::int16_t damage = CInt16(RoundHalfEven(std::floor(platform::Rnd() * half) + half));
  damage = Add16(Sub16(damage, distance), 10);
  damage = CInt16(RoundHalfEven(static_cast<float>(damage) * modMagic_Wand_Power(caster)));
  damage = Sub16(damage, modPlayer_Magic_Armor_Level(target));
  if (damage < 1) damage = 1;
  if (damage > PlayerAt(target).Life) damage = PlayerAt(target).Life;

  Send_Text(PlayerAt(target).ConnectionIndex, Name_Of(caster) + " " + name + "s you for " + std::to_string(damage), 3);
  Animate(animation, target);
  // The caster goes to Reduce_Life as killer only when both sides have connections; a monster's
  // blow passes 0.
  const bool pk = PlayerAt(caster).ConnectionIndex != NoConnection && PlayerAt(target).ConnectionIndex != NoConnection;
  const bool killed = modPlayer_Reduce_Life(target, damage, 0, pk ? caster : std::int16_t{0}) != 0;
  if (killed) Effect_Book_Death(caster, target);
  Effect_After_Blow(caster, target, damage, killed);
}

// answer records how far the spell got: 10 when range or sight refuses, -1 once the target tests
// pass, 1 after the cast; every other refusal leaves it at 0. Mana is checked against the full
// cost before the text is parsed, and the caster's Admin flag, life and wand are not checked.
void Offensive(std::int16_t caster, const std::string& text, const std::string& name, std::int16_t cost,
               std::int16_t difficultyHalf, std::int16_t base, std::int16_t animation, std::int16_t& answer) {
  const std::int16_t me = PlayerAt(caster).ConnectionIndex;
  if (PlayerAt(caster).Mana < cost) return Tell(me, name + " requires " + std::to_string(cost) + " MANA", 6);
  const std::optional<std::int16_t> named = Target_In(text, name.size(), kTargetWidth);
  if (!named) return Tell(me, name + " requires a target", 6);
  const std::int16_t target = *named;
  if (Empty_Slot(target) || !modPlayer_Attack_OK(caster, target)) return;
  // A target on another Z level is refused silently before the range test, so answer stays 0.
  if (PlayerAt(caster).Zpos != PlayerAt(target).Zpos) return;
  const std::int16_t distance = Distance(caster, target);
  if (distance > kOffensiveRange) {
    answer = 10;
    return Tell(me, "Target out of " + name + " range", 6);
  }
  if (!In_Sight(caster, target)) {
    answer = 10;
    // Most tries out of sight go by without a word.
    if (platform::Rnd() > 0.75) Tell(me, "No line of sight!", 6);
    return;
  }
  // Life is tested after sight, so a dead target out of range or out of sight still answers 10.
  if (PlayerAt(target).Life < 1) return;
  answer = -1;
  Provoke(caster, target);

  // Example: at 7 cells a roll of 100 loses 5 x (7 - 5) = 10 and ties a defence of 90, so the
  // target resists. Each side that moved in the last two seconds costs another 20.
  std::int16_t roll = modPlayer_Skill_Roll(caster, SkillBlackMagic);
  const double recent = GetTime() - 2;
  if (recent < PlayerAt(caster).LastMoveTime) roll = Sub16(roll, 20);
  if (recent < PlayerAt(target).LastMoveTime) roll = Sub16(roll, 20);
  if (distance > kFreeDistance) roll = Sub16(roll, Mul16(5, Sub16(distance, kFreeDistance)));
  roll = Sub16(roll, PlayerAt(caster).MobEffect);
  if (Resists(target, roll)) {
    Animate(kResistAnimation, target);
    const std::int16_t level = PlayerAt(caster).Level;
    modPlayer_Raise_Skill_Exp(target, SkillMagicDefense, Mul16(10, level), 0);
    modPlayer_Raise_Exp(target, Mul32(2, level));
    Send_Text(PlayerAt(target).ConnectionIndex, "You resist " + Name_Of(caster) + " " + name + " spell", 7);
  } else {
    Strike(caster, target, name, base, animation, distance);
  }
  After_Hostile(caster, target, true);
  // Paid after the outcome, resisted or not, with twice difficultyHalf as the conversion
  // difficulty, so HARM's 10 becomes 20.
  const std::int16_t paid = modMagic_Mana_Conversion(caster, cost, Mul16(2, difficultyHalf));
  PlayerRecord& c = PlayerAt(caster);
  c.Mana = Sub16(c.Mana, paid);
  // A race monster grows by the target's level: a level 3 target gives 3.
  Grow(caster, PlayerAt(target).Level);
  answer = 1;
}

}  // namespace

// Offensive writes into answer through a reference, so whatever it set last is returned even when
// the guard stops it. The float is never read.
std::int16_t modMagic_offensive_Spell(std::int16_t caster, const std::string& text, const std::string& spellName,
                                      std::int16_t manaNeeded, std::int16_t difficultyHalf, std::int16_t baseDamage,
                                      std::int16_t animation, float) {
  std::int16_t answer = 0;
  Guard("modMagic_offensive_Spell",
        [&] { Offensive(caster, text, spellName, manaNeeded, difficultyHalf, baseDamage, animation, answer); });
  return answer;
}

// answer keeps what Hostile set before any error, so a NOVA stopped inside its hit still returns
// true.
bool modMisc_Ice_Player(std::int16_t connection, std::int16_t caster, const std::string& text) {
  bool answer = false;
  GuardWith(FixedLine("Error_modMisc_Ice_Player"), [&] { Hostile(connection, caster, text, kIce, answer); });
  return answer;
}

bool modMisc_Nova_Player(std::int16_t connection, std::int16_t caster, const std::string& text) {
  bool answer = false;
  GuardWith(FixedLine("Error_modMisc_Nova_Player"), [&] { Hostile(connection, caster, text, kNova, answer); });
  return answer;
}

bool modMisc_Hero_Player(std::int16_t connection, std::int16_t caster, const std::string& text) {
  bool answer = false;
  GuardWith(FixedLine("Error_modMisc_Hero_Player"), [&] { Hero(connection, caster, text, answer); });
  return answer;
}

void modMagic_Heal_Player(std::int16_t connection, std::int16_t caster, const std::string& text) {
  GuardWith(FixedLine("Error_modMagic_Heal_Player"), [&] { Heal(connection, caster, text); });
}

std::int16_t modMagic_Mana_Conversion(std::int16_t caster, std::int16_t cost, std::int16_t difficulty) {
  return Guard("modMagic_Mana_Conversion", cost, [&] {
    if (PlayerAt(caster).Skill.at(SkillManaConversion).Trained == 0) return cost;
    std::int16_t roll = modPlayer_Skill_Roll(caster, SkillManaConversion);
    // One conversion in twenty fails, however skilled the caster.
    if (platform::Rnd() > 0.95) roll = 0;
    if (roll < difficulty) return cost;
    modPlayer_Raise_Skill_Exp(caster, SkillManaConversion, CInt16(RoundHalfEven(difficulty / 4.0)), 0);
    return CInt16(RoundHalfEven(cost / 2.0));
  });
}
