/*
 * Parses skill.ini text into a SkillDefTable. Each line is matched against an ordered list of
 * upper-case key prefixes and fills the skill of the SKILL= section it sits in. Conversions, range
 * checks and the mastery check raise RuntimeError; ReadSkillIni catches the first one and returns
 * the table as read so far together with the error text. Unknown lines and purposes are only
 * logged, and reading goes on. FindWellKnownSkills then maps the names in a table onto the global
 * skill numbers.
 */
#include "players/skills/skill_ini.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"

namespace {

// Only the line's prefix is upper-cased, so keys here must be written in upper case. A line
// shorter than the key never matches, and a key must start in the first column: " NAME=x" is an
// unknown line.
bool StartsWithKey(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && UCaseAscii(line.substr(0, key.size())) == key;
}

// A text that is not a number raises "Type mismatch", and a value outside 16 bits raises
// "Overflow". A fraction is rounded, so "2.5" gives 2.
std::int16_t IntValue(std::string_view value) { return CInt16(ParseNumber(value)); }

// Cuts to width and then pads with blanks, so the result is always exactly width characters: "BOW"
// at width 20 becomes "BOW" followed by 17 blanks.
std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

[[noreturn]] void SkillNumberOutOfRange() { RaiseError(ErrorKind::Other, "Skill number outside 0 to 50"); }
[[noreturn]] void DivisorBelowOne() { RaiseError(ErrorKind::Other, "Divisor below 1"); }

// One line of a section; the first key that matches decides.
void ReadLine(std::string_view line, SkillDefTable& defs, int& current) {
  // This is fetched before a SKILL= line moves current; that branch never uses it.
  SkillDef& d = defs.at(current);
  auto rest = [&](std::string_view key) { return line.substr(key.size()); };
  if (StartsWithKey(line, "SKILL=")) {
    const std::int16_t n = IntValue(rest("SKILL="));
    // The check raises before current changes. With SKILL=51, the lines after it stay unread and
    // the sections before it stay intact.
    if (n < 0 || n > 50) SkillNumberOutOfRange();
    current = n;
  } else if (StartsWithKey(line, "NAME=")) {
    // Names are not trimmed: "   BOW" keeps its leading blanks.
    d.Name = Padded(rest("NAME="), 20);
  } else if (StartsWithKey(line, "DESCRIPTION=")) {
    d.Description = Padded(TrimBlanks(rest("DESCRIPTION=")), 100);
  } else if (StartsWithKey(line, "FREESKILL")) {
    // Flag keys set their field whatever follows the key, so USABLE=0 still gives -1. A key
    // without '=', such as FREESKILL, also matches longer words like FREESKILLS.
    d.FreeSkill = -1;
  } else if (StartsWithKey(line, "SKILLPOINTS=")) {
    d.SkillPoints = IntValue(rest("SKILLPOINTS="));
  } else if (StartsWithKey(line, "USABLE=")) {
    d.Usable = -1;
  } else if (StartsWithKey(line, "STR=")) {
    d.Strength = 1;
  } else if (StartsWithKey(line, "DEX=")) {
    d.Dexterity = 1;
  } else if (StartsWithKey(line, "QUICK=")) {
    d.Quickness = 1;
  } else if (StartsWithKey(line, "INTEL=")) {
    d.Intel = 1;
  } else if (StartsWithKey(line, "WISDOM=")) {
    d.Wisdom = 1;
  } else if (StartsWithKey(line, "DIVISOR=")) {
    // The value is stored before the check, so a divisor of 0 stays in the table that ReadSkillIni
    // returns along with the error.
    d.Divisor = IntValue(rest("DIVISOR="));
    if (d.Divisor < 1) DivisorBelowOne();
  } else if (StartsWithKey(line, "MASTERY=")) {
    d.Mastery = IntValue(rest("MASTERY="));
  } else if (StartsWithKey(line, "LEVELREQ=")) {
    d.LevelReq = IntValue(rest("LEVELREQ="));
  } else if (StartsWithKey(line, "EXCLUDESKILL")) {
    // EXCLUDESKILL<i>=<skill>: the entry index is the one character after the key.
    const std::string_view index = line.size() > 12 ? line.substr(12, 1) : std::string_view{};
    // "EXCLUDESKILL" is 12 characters long. Position 12 holds the entry index, position 13 is
    // skipped as the '=', and the value starts at 14, so "EXCLUDESKILL3=17" sets entry 3 to 17. An
    // index such as X fails the conversion.
    const std::string_view value = line.size() > 14 ? line.substr(14) : std::string_view{};
    const std::int16_t i = IntValue(index);
    d.ExcludeSkill.at(i) = IntValue(value);
  } else if (StartsWithKey(line, "SPECIALFEATURE")) {
    d.SpecialFeature = -1;
  } else if (StartsWithKey(line, "BURDENFACTOR")) {
    d.BurdenFactor = -1;
  } else if (StartsWithKey(line, "FORCEPK")) {
    d.ForcePK = -1;
  } else if (StartsWithKey(line, "DEFENDSELF")) {
    d.DefendSelf = -1;
  } else if (StartsWithKey(line, "PURPOSE=")) {
    const std::string purpose = UCaseAscii(TrimBlanks(rest("PURPOSE=")));
    // The value is trimmed and upper-cased before comparing, so " magic " is accepted. Only the
    // spelling MISSLE gives 2; MISSILE is logged as unknown.
    if (purpose == "MELEE") d.Purpose = 1;
    else if (purpose == "MISSLE") d.Purpose = 2;
    else if (purpose == "MAGIC") d.Purpose = 3;
    else Add_Log("WARNING: Init_skills: unknown Purpose: " + LineForLog(line));
  } else {
    Add_Log("Warning Unnown line in skill.ini : " + LineForLog(line));
  }
}

// Experience earned in a skill passes half on to its mastery skill, which
// passes half on to its own: a chain that comes back to itself would never
// end, so such a file is refused here rather than followed at play time.
void CheckMasteries(const SkillDefTable& defs) {
  // Each start walks its chain with a fresh seen set. A mastery of 0 or outside 1..50 ends the
  // walk, and reaching any skill a second time raises. Each step marks a new skill, so a walk
  // takes at most 51 steps. Starts run upward from 0, so 1→2→3→1 is reported through skill 1, and
  // 7→7 through skill 7.
  for (int start = 0; start <= 50; ++start) {
    std::array<bool, 51> seen{};
    seen[static_cast<std::size_t>(start)] = true;
    int m = defs[start].Mastery;
    while (m >= 1 && m <= 50) {
      if (seen[static_cast<std::size_t>(m)]) {
        RaiseError(ErrorKind::Other, "Mastery cycle through skill " + std::to_string(start));
      }
      seen[static_cast<std::size_t>(m)] = true;
      m = defs[m].Mastery;
    }
  }
}

// Binds a global skill number to the upper-case name that sets it. A null number marks the
// fallback row for melee defence.
struct WellKnown {
  std::int16_t* number;
  const char* name;
};

}  // namespace

SkillIniRead ReadSkillIni(std::string_view text) {
  SkillIniRead read;
  int current = 0;  // lines before the first SKILL= line fill skill 0
  try {
    for (std::string_view line : SplitTextLines(text)) {
      // Only a ';' in the first column makes a comment. Blank lines are skipped, so they raise no
      // unknown-line warning.
      if (!line.empty() && line[0] == ';') continue;
      if (TrimBlanks(line).empty()) continue;
      ReadLine(line, read.defs, current);
    }
    // This runs only when every line was read; an error on a line skips it.
    CheckMasteries(read.defs);
  } catch (const RuntimeError& e) {  // not the guard: the caller logs the error and keeps its running tables
    read.error = e.what();
  }
  return read;
}

void FindWellKnownSkills(const SkillDefTable& defs) {
  static const WellKnown kRows[] = {
      {&SkillUnarmedAttack, "UNARMED ATTACK"},
      {&SkillMeleeDefense, "MELEE DEFENSE"},
      {nullptr, "HAND-TO-HAND COMBAT"},  // melee defence while none is found
      {&SkillEvasion, "EVASION"},
      {&SkillMissleDefense, "MISSLE DEFENSE"},
      {&SkillDagger, "DAGGER"},
      {&SkillSword, "SWORD"},
      {&SkillAxe, "AXE"},
      {&SkillMace, "MACE"},
      {&SkillFlail, "FLAIL"},
      {&SkillStaff, "STAFF"},
      {&SkillScan, "SCAN"},
      {&SkillStealth, "STEALTH"},
      {&SkillSwim, "SWIM"},
      {&SkillRun, "RUN"},
      {&SkillClimb, "CLIMB"},
      {&SkillBow, "BOW"},
      {&SkillCrossbow, "CROSSBOW"},
      {&SkillSpear, "SPEAR"},
      {&SkillThrowing, "THROWING"},
      {&SkillBlackMagic, "BLACK MAGIC"},
      {&SkillWhiteMagic, "WHITE MAGIC"},
      {&SkillRedMagic, "RED MAGIC"},
      {&SkillBlueMagic, "BLUE MAGIC"},
      {&SkillMagicDefense, "MAGIC DEFENSE"},
      {&SkillLocksmith, "LOCKSMITH"},
      {&SkillShield, "SHIELD"},
      {&SkillAssess, "ASSESS"},
      {&SkillDeception, "DECEPTION"},
      {&SkillManaConversion, "MANA CONVERSION"},
      {&SkillTame, "TAME"},
      {&SkillTrap, "TRAP"},
      {&SkillScythe, "SCYTHE"},
      {&SkillReadAncient, "READ ANCIENT"},
      {&SkillSports, "SPORTS"},
      {&SkillTrajectory, "TRAJECTORY"},
  };
  // Only the melee defence starts over: a name that left the file keeps the
  // number it had.
  SkillMeleeDefense = 0;
  // Skills are visited from 0 to 50, and each match overwrites, so of two skills with one name the
  // higher wins: SWORD at 2 and 8 gives 8. The fallback row fills melee defence only while it is
  // 0. The lower hand-to-hand skill therefore stays, and a MELEE DEFENSE at any number replaces
  // it: 4 then 9 gives 9.
  for (int n = 0; n <= 50; ++n) {
    // Trimming and upper-casing let "  sword" match SWORD. An empty name matches no row.
    const std::string name = UCaseAscii(TrimBlanks(defs[n].Name));
    for (const WellKnown& row : kRows) {
      if (name != row.name) continue;
      if (row.number) *row.number = static_cast<std::int16_t>(n);
      else if (SkillMeleeDefense == 0) SkillMeleeDefense = static_cast<std::int16_t>(n);
    }
  }
}
