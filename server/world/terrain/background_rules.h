// How a tile follows from a cell's surroundings, shared by the one-cell
// updates and the whole-map pass so that both always give the same tile.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/errors.h"
#include "base/numbers.h"
#include "world/terrain/waterside_data.h"

namespace background {

// Neighbour bits, clockwise from the upper left.
inline constexpr int kDx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
inline constexpr int kDy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
inline constexpr int kAllNeighbours = 255;

inline constexpr std::int16_t kShoreWithoutPattern = 50;
inline constexpr std::int16_t kOpenWater = 40;
inline constexpr std::int16_t kDugGround = 19;
inline constexpr std::int16_t kRockAmidTunnels = 550;
inline constexpr std::int16_t kRockWithoutPattern = 557;

// The first row from first on that matches the mask, up to row 50; a negative
// tile ends the search.
inline std::int16_t MatchPattern(const TilePatternTable& table, int first, int mask, std::int16_t fallback) {
  for (int i = first; i <= 50; ++i) {
    const TilePatternRow& row = table[static_cast<std::size_t>(i)];
    if (row.Tile < 0) break;
    if ((row.NeedMask & mask) == row.NeedMask && (row.AvoidMask & mask) == 0) return row.Tile;
  }
  return fallback;
}

inline std::int16_t WaterTile(int depth, int mask) {
  if (mask == kAllNeighbours) {
    double step = RoundHalfEven(depth / 5.0 - 1);
    if (step < 0) step = 0;
    if (step > 9) step = 9;
    return static_cast<std::int16_t>(kOpenWater + static_cast<int>(step));
  }
  return MatchPattern(WatersideTiles, 0, mask, kShoreWithoutPattern);
}

// Rock (ground 0) next to dug ground; the first row of the table is never used.
inline std::int16_t RockTile(int mask) {
  if (mask == kAllNeighbours) return kRockAmidTunnels;
  return MatchPattern(UndersideTiles, 1, mask, kRockWithoutPattern);
}

// What the day's temperature does to low grass, worked out once for many cells.
struct Climate {
  bool override = true;  // off with USETERRAIN
  int t = 0;             // cold offset of the day
  bool tOverflows = false;
};

inline Climate ClimateOf(std::int16_t dayTemp, bool useTerrain, bool noSeasons) {
  Climate c;
  c.override = !useTerrain;
  if (dayTemp <= 50 && !noSeasons) {
    const double t = RoundHalfEven((50 - dayTemp) / 0.7);
    // Only a day colder than any season makes this overflow; the cells that need it then fail.
    if (t > 32767)
      c.tOverflows = true;
    else
      c.t = static_cast<int>(t);
  }
  return c;
}

// The grass number after the cold and altitude override (lowest corner low).
inline int ColdGrass(int g, int low, const Climate& climate) {
  if (g > 12 || !climate.override) return g;
  if (climate.tOverflows) RaiseError(ErrorKind::Overflow);
  const int h = low - 100 + climate.t;
  if (h >= 20 && h <= 22) return 10;
  if (h >= 23 && h <= 25) return 11;
  if (h >= 26 && h <= 255) return 12;
  return g;
}

inline std::int16_t FlatVariantOf(std::int16_t tile) {
  if (tile < 100 || tile > 485 || (tile - 100) % 20 > 5) return 0;
  return static_cast<std::int16_t>(100 + tile % 5);
}

// The land tile of grass number g whose corners are e0 = (x, y), e1 = (x + 1,
// y), e2 = (x + 1, y + 1), e3 = (x, y + 1). flat is the cell's kept variant
// (FlatVariantOf its current tile); draw gives a new one, 0..5, when it has none.
template <class Draw>
std::int16_t LandTile(int g, int e0, int e1, int e2, int e3, const Climate& climate, std::int16_t flat, Draw&& draw) {
  int low = e0;
  if (e1 < low) low = e1;
  if (e2 < low) low = e2;
  if (e3 < low) low = e3;
  const int slope = (e0 > low ? 1 : 0) | (e1 > low ? 2 : 0) | (e2 > low ? 4 : 0) | (e3 > low ? 8 : 0);
  g = ColdGrass(g, low, climate);
  const bool high = g >= 22;
  if (slope > 0) return static_cast<std::int16_t>((high ? 165 : 105) + 20 * g + slope);
  if (flat > 0) return static_cast<std::int16_t>(20 * g + flat + (high ? 60 : 0));
  return static_cast<std::int16_t>(20 * g + (high ? 160 : 100) + draw());
}

inline int DrawVariant(double r) { return static_cast<int>(std::floor(r * 6)); }

}  // namespace background
