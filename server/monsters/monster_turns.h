// The turn of one monster by the kind of its definition, shared by the
// monster pass and the event-driven turns of fast monsters.
#pragma once

#include <cstdint>

// One turn of live monster m, chosen by its definition: wildlife, race
// monster, hostile monster, NPC (conquest or not) or trader; a guard has none.
void modMonster_Take_Turn(std::int16_t m);

void modMonster_Process_Monster_Type(std::int16_t m);
void modMonster_Process_Normal_Type(std::int16_t m);
void modMonster_Process_Normal_Type_Conquest(std::int16_t m);
void modMonster_Process_Trader_Type(std::int16_t m);
// A race monster's turn while it belongs to a race (npcs/race_monsters.cpp).
void modMonster_Process_Race_Monster(std::int16_t m);
