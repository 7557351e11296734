#pragma once

#include <cstdint>

#include "players/bounded_array.h"

void modTribunal_Init();
void modTribunal_Save();

// The five members' UUIDs, entries 1..5; empty until the tribunal is built.
extern BoundedArray<std::int32_t, 1, 5> TribunalMembers;
// True with TRIBUNALRULES on for a connection whose character sits on the
// tribunal or is an administrator.
bool modTribunal_Is_Member(std::int16_t index);
// Lists spawn point index at (x, y, z), owned by owner, for the tribunal's approval.
void modTribunal_Add_MonsterSpawn(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z,
                                  std::int32_t owner);
