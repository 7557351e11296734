// What the monster pass does around the turns: which monsters are near enough
// to act, the start and stop messages that bracket a pass, and the periodic
// spawn-item drops and growth of each monster.
#pragma once

#include <cstdint>

// Monsters that lost their turn this pass for being far from everyone.
extern std::int16_t MonsterSkipCount;

// Marks Ready on every monster near a player, a tame or a scripted monster.
void modMonster_Set_Ready_Monsters();
// One start-display (monster batch) / stop-display message to every client in
// the world, unless optimised monster moves are switched off.
void modMonster_Send_Start();
void modMonster_Send_Stop();
// Spawn-item drop and growth of monster m, counted in monster passes.
void modMonster_Process_X(std::int16_t m);
