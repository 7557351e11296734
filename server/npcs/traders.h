#pragma once

#include <cstdint>

void modMonster_Save_All_Traders();
void modMonster_Process_Traders();
void modMonster_Process_Inn();
// The trader's gold and stock from and into traderitem.dat.
void modMonster_Load_Trader(std::int16_t monsterIndex);
void modMonster_Save_Trader(std::int16_t monsterIndex);
