// The land parcels: one record per 20 x 20 cells, (0..Sector_Count) each way.
// The cell (x, y) lies on the parcel (x \ 20, y \ 20).
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_grid.h"
#include "players/bounded_array.h"

struct LandParcel {
  std::int32_t OwnerUUID = 0;                // 0 unclaimed, -1 the administrators' PLOT land, else the owner's UUID
  BoundedArray<std::int32_t, 0, 10> Rights;  // UUIDs with rights; -1 = everyone, 0 = empty
  std::int32_t GuildID = 0;
  std::uint8_t NoExplodeDamage = 0;  // 1 = explosions do no damage
  std::int32_t FactionID = 0;
  std::int16_t NoPrestige = 0;
  std::array<std::uint8_t, 13> Spare{};
  std::int16_t NoWarp = 0;
  std::int16_t PkMode = 0;  // -1 no PK, 0 normal, 1 PK, 2 equalized
  std::int32_t ReservedBy = 0;
  std::int16_t NoItemDecay = 0;
  std::uint8_t CTF = 0;  // 1 = capture-the-flag land

  bool operator==(const LandParcel&) const = default;
};

extern CheckedGrid<LandParcel> Land_Owner_Map;
