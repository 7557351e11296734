#pragma once

#include "players/skill_defs.h"  // modPlayer_Init_Skills, also run by "Reload Settings"

void modPlayer_Init();
