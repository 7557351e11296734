// The ten siege slots 0..9; never saved. A character's siege is
// Sieges(WarSlot - 1).
#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "players/bounded_array.h"

struct SiegeRecord {
  std::int32_t ID = 0;  // the running siege's number
  std::int32_t OwnerUUID = 0;
  BoundedArray<std::int32_t, 0, 100> MemberUUID;
  BoundedArray<std::int16_t, 0, 100> MemberSlot;  // the Player slot of the member in the same entry
  std::int16_t WarpX = 0;                         // 0: no warp point
  std::int16_t WarpY = 0;
  std::int16_t WarpZ = 0;
  std::int16_t MemberCount = 0;      // players in the siege
  std::int32_t MonstersSpawned = 0;  // monsters administrators raised for it
};

extern CheckedTable<SiegeRecord> Sieges;

// Ends the siege the connection's character owns.
void modWar_Stop(std::int16_t index);
// The sieges' periodic work, every fifteenth world tick.
void modWar_Process();
