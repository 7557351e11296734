// The shore and tunnel-edge tile tables, read from "waterside.ini" and
// "underside.ini". A row matches a cell when every bit of its NeedMask is set
// in the cell's neighbour mask and no bit of its AvoidMask is; the first row
// whose Tile is negative ends a table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TilePatternRow {
  std::int16_t NeedMask = 0;
  std::int16_t AvoidMask = 0;
  std::int16_t Tile = 0;

  bool operator==(const TilePatternRow&) const = default;
};

using TilePatternTable = std::array<TilePatternRow, 51>;  // rows 0..50

extern TilePatternTable WatersideTiles;
extern TilePatternTable UndersideTiles;

// Reads both files again, each row into the next entry from entry 0, and marks
// the entry after the last row with the tile -99. The tables are replaced only
// when both files were read whole; a failed read keeps the running ones. The files are list input:
// items separated by commas or line ends, a text item may stand in double
// quotes, and every three items make a row: tile, need pattern, avoid pattern.
void Init_Waterside_Data();

// The mask a pattern text stands for: the sum of the numbers written in the
// three characters at every fourth position ("001,004" gives 5).
std::int16_t Add_String(std::string_view text);
