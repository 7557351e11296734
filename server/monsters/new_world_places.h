// A new world made while monsters live (the console's create, a conquest
// round, a start-up without a stored world): the creation blanks the map's
// figure layer, but the monsters, traders, tames and guards keep their slots.
// Each is put back on the new map, so views show it and players reach it.
#pragma once

#include <cstdint>

// Every monster slot not marked where it stands is marked again: at its own
// place when that cell suits it on the new map, else at the nearest cell that
// does (dry ground, or water for a water-bound monster; dug ground
// underground, else the surface), and its home moves with it. A monster for
// which no suitable cell is left anywhere takes any free cell. Logs how many.
void modMonster_Place_On_New_World();

// Whether the cell suits the slot's monster on the map as it is now: on the
// playable map, nobody there, no blocking item, and ground it can stand on.
bool Monster_Cell_Suits(std::int16_t slot, int x, int y, int z);
