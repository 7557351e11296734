#pragma once

#include "players/skills/skill_defs.h"  // modPlayer_Init_Skills, also run by "Reload Settings"

// At start-up, after the settings are read: the skill definitions, the player
// directory from player.dat, and the Player table (slots 0..200 for a map of
// at most 200 cells, else 0..2000). False when skill.ini could not be read,
// which stops the start-up; the other steps have run all the same.
bool modPlayer_Init();
