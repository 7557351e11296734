#pragma once

#include <cstdint>

void modMonster_Save_All_Traders();
void modMonster_Process_Traders();
void modMonster_Process_Inn();
