#pragma once

#include <cstdint>

void modMonster_Load_Sim();
void modMonster_Save_Sim();
void modMonster_Process_Export();
