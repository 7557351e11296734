/*
 * Keeps hidden beings hidden and lets a searcher uncover them. modPlayer_Stealth re-rolls a hidden
 * slot's STEALTH skill plus an hour bonus against a random draw, and ends the hiding when the draw
 * beats it. modPlayer_Scan first looks for traps, then walks the searcher's view window over
 * Presence_Map. For each hidden target in a clear line of sight, it pits a SCAN roll against the
 * target's STEALTH roll. May_See filters out pairs that must not give each other away. Both
 * functions grant skill and general experience, and Scan keeps a two-second cooldown in
 * NextScanTime.
 */
#include "players/stealth_scan.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/trap_scan.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skill_training.h"
#include "world/view/sight_line.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Hour 6 is the only hour without the bonus, so at a roll of 50 the stealth value is 70 at any
// other hour and 50 at hour 6.
constexpr std::int16_t kDarkHour = 6;
constexpr std::int16_t kHourBonus = 20;

// Hiding is easier at every hour but the one of first light.
std::int16_t Hour_Bonus() { return WorldState.Hour == kDarkHour ? 0 : kHourBonus; }

// Every stealth value, for hiding or against a scan, is the skill roll plus the hour bonus, summed
// with Add16.
std::int16_t Stealth_Roll(std::int16_t index) { return Add16(modPlayer_Skill_Roll(index, SkillStealth), Hour_Bonus()); }

// A slot with no connection counts as a monster, so tamed monsters count as well.
bool IsMonster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }

bool IsRaceMonster(const PlayerRecord& p) { return IsMonster(p) && Monsters.at(p.MonsterIndex).RaceMonster != 0; }

// Whether the scanner may look for t at all: monsters of one kind never give
// each other away, nor do tames and their owners.
bool May_See(std::int16_t index, std::int16_t target, int& stage) {
  // stage is written as each check is passed, so a failure inside is logged by modPlayer_Scan with
  // the step reached (5 to 7).
  const PlayerRecord& s = PlayerAt(index);
  PlayerRecord& t = PlayerAt(target);
  stage = 5;
  bool may = true;
  if (IsMonster(s) && IsMonster(t)) {
    // Two monsters of the same TameOwnerIndex (both wild at 0, or both kept by one owner) hide
    // from each other unless either is a race monster.
    may = s.TameOwnerIndex != t.TameOwnerIndex || IsRaceMonster(s) || IsRaceMonster(t);
  }
  stage = 6;
  if (t.TameOwnerIndex > 0) {
    // An owner index past the table is reset to 0 on the target itself, so later scans treat it as
    // untamed.
    if (t.TameOwnerIndex <= TameOwners.Upper()) {
      if (TameOwners.at(t.TameOwnerIndex).OwnerUUID == s.UUID) may = false;
    } else {
      t.TameOwnerIndex = 0;
    }
  }
  stage = 7;
  // The reverse case: a tame never gives its own owner away.
  if (s.TameOwnerIndex > 0 && TameOwners.at(s.TameOwnerIndex).OwnerUUID == t.UUID) may = false;
  return may;
}

}  // namespace

// Returns -1 while the hiding holds and 0 otherwise, and clears p.Stealth whenever it returns 0
// for a slot that was hidden. divisor is the caller's, and it is only ever overwritten with 2.
std::int16_t modPlayer_Stealth(std::int16_t index, std::int16_t& divisor) {
  return GuardWith(FixedLine("Error_modPlayer_Stealth"), std::int16_t{0}, [&]() -> std::int16_t {
    PlayerRecord& p = PlayerAt(index);
    // Only a slot flagged hidden rolls; any other value returns 0 and leaves the flag as it is.
    if (p.Stealth != 1) return 0;
    // An unset skill index or an untrained STEALTH skill drops the hiding at once, with no roll
    // and no experience.
    if (SkillStealth < 1 || p.Skill.at(SkillStealth).Trained == 0) {
      p.Stealth = 0;
      return 0;
    }
    const std::int16_t h = Stealth_Roll(index);
    // An attack less than 4 seconds ago halves the chance. The 2 is written back into the caller's
    // divisor.
    if (GetTime() - 4 < p.LastAttackTime) divisor = 2;
    // A zero divisor raises an error that goes to the guard instead of dividing.
    if (divisor == 0) RaiseError(ErrorKind::DivisionByZero);
    // For example, roll 50 at hour 12 gives 70, StaminaRegen 0 and divisor 1 give chance 70, and a
    // draw of 0.69 (69) holds while 0.71 (71) fails. As an attacker the chance is 35, so 0.36
    // fails.
    const double chance = RoundHalfEven((h + 5.0 * p.StaminaRegen) / divisor);
    // Stamina of 1 or less ends the hiding whatever the draw.
    const bool failed = platform::Rnd() * 100 > chance || p.Stamina <= 1;
    if (failed) {
      p.Stealth = 0;
      return 0;
    }
    // Each kept roll earns round(5 / XPFACTOR) STEALTH experience, which is 5 at factor 1, plus 1
    // general experience.
    modPlayer_Raise_Skill_Exp(index, SkillStealth, CInt16(RoundHalfEven(5.0 / Settings.XPFACTOR)), 0);
    modPlayer_Raise_Exp(index, 1);
    return -1;
  });
}

void modPlayer_Scan(std::int16_t index) {
  int stage = 0;
  try {
    PlayerRecord& me = PlayerAt(index);
    // A dead slot does nothing: no message, no trap scan, no cooldown.
    if (me.Life < 1) return;
    if (me.Admin != 0) {
      // Administrators get the refusal and still get the trap scan, but NextScanTime is not set.
      Send_Text(me.ConnectionIndex, "ADMINs can not scan", 6);
      modMisc_Trap_Scan(index);
      return;
    }
    stage = 1;
    // The cooldown ends the call silently, before the trap scan.
    if (GetTime() < me.NextScanTime) return;
    // Players and tamed monsters look for traps; wild monsters do not.
    if (!IsMonster(me) || me.TameOwnerIndex > 0) modMisc_Trap_Scan(index);
    stage = 2;
    bool found = false;
    const std::int16_t z = me.Zpos;
    // The view window bounds are offsets from the scanner's own position, inclusive at both ends;
    // only the scanner's level z is searched.
    for (int dx = me.ViewX1; dx <= me.ViewX2; ++dx) {
      for (int dy = me.ViewY1; dy <= me.ViewY2; ++dy) {
        stage = 3;
        const std::int16_t x = Add16(me.Xpos, dx), y = Add16(me.Ypos, dy);
        if (Map_Check(x, y, z) == 0) continue;
        stage = 4;
        // A presence mark is slot + 1, and 0 means the cell is empty. The scanner's own cell is
        // skipped.
        const int present = Presence_Map.at(x, y, z);
        if (present == 0 || present - 1 == index) continue;
        const auto target = static_cast<std::int16_t>(present - 1);
        PlayerRecord& t = PlayerAt(target);
        if (!May_See(index, target, stage)) continue;
        stage = 8;
        // Administrators and deities are skipped without any message to either side.
        if (t.Admin != 0 || t.Deity != 0) continue;
        stage = 9;
        std::int16_t unused = 0;
        const bool open = modMisc_Open_Sight_Line(me.Xpos, me.Ypos, z, x, y, z, unused) != 0;
        // Unhidden targets and those behind a closed sight line are passed over before any roll,
        // so nobody is told and no random draws are spent.
        if (t.Stealth != 1 || !open) continue;
        // The scan roll is drawn before the target's stealth roll, and the tests script their
        // draws in that order.
        const std::int16_t s = modPlayer_Skill_Roll(index, SkillScan);
        const std::int16_t h = Stealth_Roll(target);
        stage = 10;
        // The scanner gets 75 on top of his roll. Scan 100 finds stealth 50 + 20 = 70 since 70 <
        // 175, while scan 10 (85) misses stealth 300 + 20 = 320.
        if (h < s + 75) {
          found = true;
          t.Stealth = 0;
          // A spotted target's NextStealthTime is set five seconds on, and the world around its
          // cell is updated so others see it.
          t.NextStealthTime = GetTime() + 5;
          Send_Text(me.ConnectionIndex, "You spot " + t.Name.Trimmed(), 8);
          Send_Text(t.ConnectionIndex, me.Name.Trimmed() + " has spotted you!", 3);
          modWorld_Send_Update(x, y, z, 0);
          // Finding pays 10 times the target's level in SCAN experience. A miss pays the level to
          // both the scanner's SCAN and the target's STEALTH.
          modPlayer_Raise_Skill_Exp(index, SkillScan, Mul16(10, t.Level), 0);
        } else {
          Send_Text(t.ConnectionIndex, me.Name.Trimmed() + " failed to spot you", 7);
          modPlayer_Raise_Skill_Exp(index, SkillScan, t.Level, 0);
          modPlayer_Raise_Skill_Exp(target, SkillStealth, t.Level, 0);
        }
        stage = 11;
        // Each hidden target rolled against earns the scanner 5 general experience, found or not.
        modPlayer_Raise_Exp(index, 5);
        stage = 12;
      }
    }
    stage = 13;
    if (!found) Send_Text(me.ConnectionIndex, "You find no one.", 7);
    // The cooldown is set only after a full scan, found or not.
    me.NextScanTime = GetTime() + 2;
  } catch (...) {
    // The stage in the log shows how far the scan got before the error.
    LogErrorLine("Error_modPlayer_Scan : " + CurrentErrorDescription() + " : stage=" + std::to_string(stage));
  }
}
