// What a monster does with items it wants or that stand in its way.
#pragma once

#include <cstdint>

// The nearest map item of the definition's ChaseItem within its ChaseRange;
// 0 when none, or when it lies on the monster's own cell.
std::int32_t modMonster_Find_Item(std::int16_t monster);
// Moves map item beside or under the monster; false when no cell was free.
bool modMonster_Move_Item(std::int16_t monster, std::int32_t item);
