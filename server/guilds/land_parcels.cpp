/*
 * Converts cells to parcels 20 cells on a side over the global Land_Owner_Map, checks whether a
 * cell has a parcel, and formats the area text every land message uses.
 */
#include "guilds/land_parcels.h"

CheckedGrid<LandParcel> Land_Owner_Map;

// Cell (45, 130) maps to parcel (2, 6). A parcel outside the grid raises through at().
LandParcel& Land_Parcel_At(int x, int y) { return Land_Owner_Map.at(x / kLandParcelSide, y / kLandParcelSide); }

bool Land_Parcel_Exists(int x, int y) {
  // A grid that is not two-dimensional holds no parcel.
  if (Land_Owner_Map.Dimensions() != 2) return false;
  const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
  const int column = x / kLandParcelSide, row = y / kLandParcelSide;
  return column >= columns.First && column <= columns.Last && row >= rows.First && row <= rows.Last;
}

// Parcel (2, 6) gives "40,120 to 59,139": 20 x 2 = 40, 20 x 6 = 120, and each end adds 19.
std::string Land_Area_Text(int column, int row) {
  const int x = kLandParcelSide * column;
  const int y = kLandParcelSide * row;
  return std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(x + kLandParcelSide - 1) + "," +
         std::to_string(y + kLandParcelSide - 1);
}

std::string Land_Area_Text_Of_Cell(int x, int y) { return Land_Area_Text(x / kLandParcelSide, y / kLandParcelSide); }

void Clear_Land_Rights(LandParcel& parcel) {
  for (std::int32_t& holder : parcel.Rights.items) holder = 0;
}
