#pragma once

#include <cstdint>

void modMonster_Load_Sim();
void modMonster_Save_Sim();
void modMonster_Process_Export();
// One turn of a simulated creature (monster index).
void modMonster_Process_Sim(std::int16_t m);
