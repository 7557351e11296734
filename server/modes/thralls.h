#pragma once

#include <cstdint>

void modBitch_Init();
void modBitch_Save();
void modBitch_Calc_XP();
// The owner UUID of the bond holding that thrall, with the bond's index; 0 when free.
std::int32_t modBitch_Get_Owner(std::int32_t thrallUUID, std::int32_t& bond);
// Frees the thrall that killed its owner.
void modBitch_Freedom(std::int16_t thrall, std::int16_t owner);
