// What a monster does with items during its turn: it picks a pocket, walks to
// and uses the map item its owner pointed at, looks for the item it chases,
// pushes a blocking item aside and sets fire to what stands diagonally beside it.
#pragma once

#include <cstdint>

// Monster m tries to steal one carried item from the slot `target` (a
// character or another monster; traders are never robbed). A theft marks the
// item as the victim's for a while and sends the thief running for five turns.
void modMonster_Rob_Player(std::int16_t m, std::int16_t target);
// One turn spent on m's UseTarget: used with a bare hand from a neighbouring
// cell (the target is then done with), else one step towards it. A target
// that names no item on hand is simply dropped.
void modMonster_Use_Item(std::int16_t m);
// The nearest map item of the definition's ChaseItem within its ChaseRange;
// 0 when none, or when it lies on the monster's own cell.
std::int32_t modMonster_Find_Item(std::int16_t monster);
// Moves map item beside or under the monster; false when no cell was free or
// the move to the chosen cell failed.
bool modMonster_Move_Item(std::int16_t monster, std::int32_t item);
// A monster with BurnWalls sets fire, now and then, to an item diagonally beside it.
void modMonster_Check_Wall_Burn(std::int16_t m);
