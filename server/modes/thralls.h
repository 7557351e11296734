#pragma once

#include <cstdint>

void modBitch_Init();
void modBitch_Save();
void modBitch_Calc_XP();
