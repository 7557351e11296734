#pragma once

#include <cstdint>

void modRace_Init();
void modRace_Save();
void modRace_Process();
void modMonster_Load_Race();
void modMonster_Save_Race();
void modMonster_Init_Ally();
void modMonster_Ally_Save();
// The race's bookkeeping when one of its monsters leaves the world.
void modRace_Remove_Monster_Event(std::int16_t monsterIndex);
// Stand-in until race statistics are built: tells nothing.
void modMonster_Race_Stats_DoIt(std::int16_t index, std::int16_t slot);
