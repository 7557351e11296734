// The reader of "skill.ini": key lines matched by prefix, without regard to
// case, in sections that start with "SKILL=".
#pragma once

#include <string>
#include <string_view>

#include "players/skills/skill_defs.h"

struct SkillIniRead {
  SkillDefTable defs;  // everything read up to the end or up to the failing line
  std::string error;   // the error's description; empty when the whole file was read
};

// Reads the file's text into a fresh table. Warnings (unknown lines and
// purposes) are logged as they are met.
SkillIniRead ReadSkillIni(std::string_view text);

// Sets the well-known skill numbers from the names in defs.
void FindWellKnownSkills(const SkillDefTable& defs);
