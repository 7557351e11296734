// The skills characters can train, read from "skill.ini": numbers 0..50,
// found by their trimmed, upper-cased names. A character's skills
// (PlayerRecord.Skill) are indexed by the same numbers.
#pragma once

#include <cstdint>
#include <string>

#include "players/bounded_array.h"

struct SkillDef {
  std::string Name;  // 20 characters, blank-padded once assigned; empty when never named
  std::int16_t Usable = 0;
  std::int16_t FreeSkill = 0;
  std::int16_t SkillPoints = 0;
  std::int16_t Strength = 0;  // the five attribute fields hold 1 when the attribute counts
  std::int16_t Dexterity = 0;
  std::int16_t Quickness = 0;
  std::int16_t Intel = 0;
  std::int16_t Wisdom = 0;
  std::int16_t Divisor = 1;
  std::int16_t Mastery = 0;  // skill that receives half of the experience earned here (0 = none)
  std::int16_t LevelReq = 0;
  BoundedArray<std::int16_t, 0, 9> ExcludeSkill;
  std::int16_t SpecialFeature = 0;
  std::int16_t BurdenFactor = 0;
  std::string Description;  // 100 characters, blank-padded once assigned
  std::int16_t Purpose = 0;  // 1 melee, 2 missile, 3 magic
  std::int16_t ForcePK = 0;
  std::int16_t DefendSelf = 0;

  bool operator==(const SkillDef&) const = default;
};

using SkillDefTable = BoundedArray<SkillDef, 0, 50>;

extern SkillDefTable SkillDefs;

// The skills game code refers to by role, found by name after every read;
// 0 when skill.ini names no such skill.
extern std::int16_t SkillUnarmedAttack, SkillMeleeDefense, SkillEvasion, SkillMissleDefense, SkillDagger, SkillSword,
    SkillAxe, SkillMace, SkillFlail, SkillStaff, SkillScan, SkillStealth, SkillSwim, SkillRun, SkillClimb, SkillBow,
    SkillCrossbow, SkillSpear, SkillThrowing, SkillBlackMagic, SkillWhiteMagic, SkillRedMagic, SkillBlueMagic,
    SkillMagicDefense, SkillLocksmith, SkillShield, SkillAssess, SkillDeception, SkillManaConversion, SkillTame,
    SkillTrap, SkillScythe, SkillReadAncient, SkillSports, SkillTrajectory;

// Reads skill.ini into a fresh table and, when the whole file was read,
// makes it the running table and looks up the well-known skills. On any
// error the running table and the well-known numbers stay as they were, the
// error line is logged and the result is false (start-up stops on it).
bool modPlayer_Init_Skills();

// A skill number from a name or a number as written in content files and
// commands: the text is trimmed and upper-cased in place; a numeric text is
// the number itself; otherwise the lowest skill 1..50 of that name; 0 when
// none matches or on an error.
std::int16_t modPlayer_SkillID(std::string& text);

// Fresh start: empty definitions and every well-known number 0.
void modPlayer_Reset_Skills();
