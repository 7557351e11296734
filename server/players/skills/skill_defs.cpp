/*
 * Holds the running skill table and the well-known skill numbers, and loads, searches and clears
 * them. Loading parses skill.ini into a separate result with ReadSkillIni. Only when that read
 * reports no error is the result copied over SkillDefs and FindWellKnownSkills run, so a bad file
 * leaves the running state as it was. The search compares trimmed, upper-cased names, and
 * modPlayer_Reset_Skills returns the table and every well-known number to their start values.
 */
#include "players/skills/skill_defs.h"

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "players/skills/skill_ini.h"

SkillDefTable SkillDefs;

std::int16_t SkillUnarmedAttack, SkillMeleeDefense, SkillEvasion, SkillMissleDefense, SkillDagger, SkillSword,
    SkillAxe, SkillMace, SkillFlail, SkillStaff, SkillScan, SkillStealth, SkillSwim, SkillRun, SkillClimb, SkillBow,
    SkillCrossbow, SkillSpear, SkillThrowing, SkillBlackMagic, SkillWhiteMagic, SkillRedMagic, SkillBlueMagic,
    SkillMagicDefense, SkillLocksmith, SkillShield, SkillAssess, SkillDeception, SkillManaConversion, SkillTame,
    SkillTrap, SkillScythe, SkillReadAncient, SkillSports, SkillTrajectory;

bool modPlayer_Init_Skills() {
  SkillIniRead read;
  std::string text;
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive("skill.ini"), text)) {
    // A file that cannot be found or read takes the platform's error text, which is logged in the
    // same form as a parse error.
    read.error = platform::LastFileError();
  } else {
    read = ReadSkillIni(text);
  }
  if (!read.error.empty()) {
    Add_Log("Error_modPlayer_Init_Skills : " + read.error);
    return false;
  }
  SkillDefs = read.defs;
  FindWellKnownSkills(SkillDefs);
  return true;
}

std::int16_t modPlayer_SkillID(std::string& text) {
  text = UCaseAscii(TrimBlanks(text));
  // A numeric text is returned as is, without any check against the table. A value beyond 16 bits,
  // such as "40000", is caught by the guard, logged under its fixed line and gives 0.
  if (IsNumeric(text)) {
    return GuardWith<std::int16_t>(FixedLine("Error_modPlayer_SkillID"), 0, [&] { return CInt16(ParseNumber(text)); });
  }
  // Skill 0 is never searched. Because names are compared trimmed, an empty text matches the first
  // skill 1..50 that was never named: with skills 1..3 named, "" gives 4.
  for (int s = 1; s <= 50; ++s) {
    if (UCaseAscii(TrimBlanks(SkillDefs[s].Name)) == text) return static_cast<std::int16_t>(s);
  }
  return 0;
}

void modPlayer_Reset_Skills() {
  SkillDefs = SkillDefTable{};
  for (std::int16_t* n : {&SkillUnarmedAttack, &SkillMeleeDefense, &SkillEvasion, &SkillMissleDefense, &SkillDagger,
                          &SkillSword, &SkillAxe, &SkillMace, &SkillFlail, &SkillStaff, &SkillScan, &SkillStealth,
                          &SkillSwim, &SkillRun, &SkillClimb, &SkillBow, &SkillCrossbow, &SkillSpear, &SkillThrowing,
                          &SkillBlackMagic, &SkillWhiteMagic, &SkillRedMagic, &SkillBlueMagic, &SkillMagicDefense,
                          &SkillLocksmith, &SkillShield, &SkillAssess, &SkillDeception, &SkillManaConversion,
                          &SkillTame, &SkillTrap, &SkillScythe, &SkillReadAncient, &SkillSports, &SkillTrajectory}) {
    *n = 0;
  }
}
