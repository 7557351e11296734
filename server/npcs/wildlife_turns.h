// What the turns of animals and roaming traders share: the draw, the enemy
// search, the flee and approach steps and the threatened and fighting states.
#pragma once

#include <cstdint>

// A fresh draw in [0, 1), compared at single precision.
float Sim_Draw();
// The slot of the enemy in sight (SightRange), 0 for none.
std::int16_t Sim_Enemy(std::int16_t m);
// One step away from (away -1) or toward (away 0) the slot, one random step allowed.
void Sim_Step(std::int16_t m, std::int16_t slot, std::int16_t away);
// The Threatened and Fighting turns; restState is where a passed threat leads.
void Sim_Threatened(std::int16_t m, std::int16_t restState);
void Sim_Fighting(std::int16_t m, std::int16_t restState);

// Where the enemy search goes; tests put a stand-in here, nullptr restores the
// monsters' own search.
using SimEnemySearch = std::int16_t (*)(std::int16_t monster, std::int16_t range);
void Sim_Set_Enemy_Search(SimEnemySearch search);
