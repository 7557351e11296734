#pragma once

#include <cstdint>

#include "base/checked_table.h"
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

// Re-chooses the five members among the recently active characters.
void modTribunal_Process();

// One request awaiting the tribunal's vote. Stand-in until the tribunal tasks
// issue: the fields that other passes keep pointing at the right things.
struct TribunalTask {
  std::int16_t InUse = 0;  // -1 live, 0 free
  std::int32_t TaskID = 0;
  std::int16_t Kind = 0;  // 10 PLOT claim, 20 un-claim, 30 item spawn, 40 monster spawn, 70 portal
  std::int32_t OwnerUUID = 0;
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Z = 0;
  std::int16_t ObjectID = 0;
  std::int32_t ItemIndex = 0;  // the portal item in Items (kind 70)
};
inline constexpr std::int16_t kTribunalTaskPortal = 70;
// Slots from 1; empty until the tribunal tasks are read.
extern CheckedTable<TribunalTask> TribunalTasks;
