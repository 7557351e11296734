#pragma once

#include <cstdint>

void modRace_Init();
void modRace_Save();
void modRace_Process();
void modMonster_Load_Race();
void modMonster_Save_Race();
void modMonster_Init_Ally();
void modMonster_Ally_Save();
