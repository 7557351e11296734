// The land parcels: one record per 20 x 20 cells, (0..Sector_Count) each way.
// The cell (x, y) lies on the parcel (x \ 20, y \ 20).
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

constexpr int kLandParcelSide = 20;
constexpr std::int32_t kLandPlotOwner = -1;  // OwnerUUID of the administrators' land
constexpr std::int32_t kLandEveryone = -1;   // a Rights slot that lets everybody in

// The parcel that holds the cell; the quotients truncate toward zero, so the
// cells -19..-1 still lie on parcel 0. A parcel outside the grid raises.
LandParcel& Land_Parcel_At(int x, int y);
// Whether the grid holds the parcel of the cell. The map's last row and
// column lie past the grid when MAPSIZE is a multiple of 20: no parcel, so
// no claim, stands there.
bool Land_Parcel_Exists(int x, int y);

// How every land message names parcel (column, row): "40,120 to 59,139".
std::string Land_Area_Text(int column, int row);
// The same for the parcel under a cell.
std::string Land_Area_Text_Of_Cell(int x, int y);

// Overwrites every rights slot with 0.
void Clear_Land_Rights(LandParcel& parcel);

// Visits an administrator's block: the parcels of the cells (x + 20i,
// y + 20j), i outer and j inner, each 0..9, with i and j. A block parcel
// outside the grid raises there; the parcels visited before it keep what the
// visit did to them.
template <class Visit>
void Visit_Land_Block(int x, int y, Visit&& visit) {
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) visit(Land_Parcel_At(x + kLandParcelSide * i, y + kLandParcelSide * j), i, j);
  }
}
