#include "world/background_all.h"

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/settings.h"
#include "platform/random.h"
#include "world/background_rules.h"
#include "world/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// The layers as flat blocks, indexed x + side * y (+ side * side for level 1).
// The whole-map pass reaches millions of cells; it bounds its indexes itself
// and so goes without a check per access.
struct Layers {
  int n = 0;
  std::size_t side = 0;
  std::size_t level = 0;
  const std::uint8_t* elevation = nullptr;
  const std::uint8_t* water = nullptr;
  const std::uint8_t* grass = nullptr;
  const std::int16_t* current = nullptr;  // the tiles shown now
  std::int16_t* out = nullptr;
  background::Climate climate;

  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y); }
  bool Playable(int v) const { return v >= 1 && v <= n - 1; }
};

// The surface tile; draw is set when the tile still needs a new flat variant
// (0..5) added to it.
std::int16_t SurfaceTile(const Layers& l, int x, int y, bool& keep, bool& draw) {
  const std::size_t i = l.At(x, y);
  keep = false;
  draw = false;
  if (l.water[i] > 0) {
    if (!l.Playable(x - 1) || !l.Playable(y - 1) || !l.Playable(x + 1) || !l.Playable(y + 1)) {
      keep = true;
      return 0;
    }
    int mask = 0;
    for (int b = 0; b < 8; ++b) {
      if (l.water[l.At(x + background::kDx[b], y + background::kDy[b])] > 0) mask |= 1 << b;
    }
    return background::WaterTile(l.water[i], mask);
  }
  const int g = l.grass[i];
  if (g >= 100) return static_cast<std::int16_t>(g - 100);
  if (!l.Playable(x + 1) || !l.Playable(y + 1)) {
    keep = true;
    return 0;
  }
  return background::LandTile(g, l.elevation[i], l.elevation[i + 1], l.elevation[i + 1 + l.side],
                              l.elevation[i + l.side], l.climate, background::FlatVariantOf(l.current[i]), [&draw] {
                                draw = true;
                                return 0;
                              });
}

std::int16_t UnderTile(const Layers& l, int x, int y, bool& keep) {
  const std::uint8_t* under = l.grass + l.level;
  const int c = under[l.At(x, y)];
  keep = false;
  if (c >= 1 && c <= 99) return background::kDugGround;
  if (c >= 100) return static_cast<std::int16_t>(c - 100);
  if (!l.Playable(x - 1) || !l.Playable(y - 1) || !l.Playable(x + 1) || !l.Playable(y + 1)) {
    keep = true;
    return 0;
  }
  int mask = 0;
  for (int b = 0; b < 8; ++b) {
    if (under[l.At(x + background::kDx[b], y + background::kDy[b])] != 0) mask |= 1 << b;
  }
  return background::RockTile(mask);
}

}  // namespace

void Update_Every_Background_Tile() {
  Layers l;
  l.n = Settings.MAPSIZE;
  l.side = static_cast<std::size_t>(l.n) + 1;
  l.level = l.side * l.side;
  CheckedGrid<std::int16_t>& out = World_Busy ? Background_Map_Pending : Background_Map;
  // Every layer the pass reads must have the map's shape.
  if (Elevation_Map.Cells().size() != l.level || SurfaceWater.Cells().size() != l.level ||
      Grass_Map.Cells().size() != 2 * l.level || out.Cells().size() != 2 * l.level ||
      Background_Map.Cells().size() != 2 * l.level) {
    return;
  }
  l.elevation = Elevation_Map.Cells().data();
  l.water = SurfaceWater.Cells().data();
  l.grass = Grass_Map.Cells().data();
  l.current = Background_Map.Cells().data();
  l.out = out.Cells().data();
  l.climate = background::ClimateOf(WorldState.DayTemp, Settings.USETERRAIN != 0, Settings.NOSEASONS != 0);

  // The grids run x fastest, so the cells are visited row by row. New flat
  // variants are drawn in the order the cell-by-cell updates draw them (x
  // outer, y inner) and added once every cell has its base tile.
  std::vector<std::uint8_t> needsDraw(l.level, 0);
  std::vector<std::uint32_t> drawsInColumn(l.side, 0);
  for (int y = 1; y <= l.n - 1; ++y) {
    for (int x = 1; x <= l.n - 1; ++x) {
      bool keep = false;
      bool draw = false;
      try {
        const std::int16_t tile = SurfaceTile(l, x, y, keep, draw);
        if (!keep) l.out[l.At(x, y)] = tile;
        if (draw) {
          needsDraw[l.At(x, y)] = 1;
          ++drawsInColumn[static_cast<std::size_t>(x)];
        }
      } catch (...) {
        LogErrorLine("Error: Update_Background_Map : " + CurrentErrorDescription());
      }
      try {
        const std::int16_t tile = UnderTile(l, x, y, keep);
        if (!keep) l.out[l.level + l.At(x, y)] = tile;
      } catch (...) {
        LogErrorLine("Error: Update_Under_Background_Map : " + CurrentErrorDescription());
      }
    }
  }

  std::vector<std::uint32_t> next(l.side, 0);  // where each column's draws begin
  std::uint32_t total = 0;
  for (std::size_t x = 0; x < l.side; ++x) {
    next[x] = total;
    total += drawsInColumn[x];
  }
  std::vector<std::uint8_t> variants(total);
  for (std::uint8_t& v : variants) v = static_cast<std::uint8_t>(background::DrawVariant(Rnd()));
  for (int y = 1; y <= l.n - 1; ++y) {
    for (int x = 1; x <= l.n - 1; ++x) {
      const std::size_t i = l.At(x, y);
      if (needsDraw[i]) l.out[i] = static_cast<std::int16_t>(l.out[i] + variants[next[static_cast<std::size_t>(x)]++]);
    }
  }
}

void modWorld_Update_All_Background() {
  GuardWith([](const std::string&) { return std::string("Error_modWorld_Update_All_Background"); },
            [] {
              Update_Every_Background_Tile();
              modWorld_Send_Update(0, 0, 0, -1);
            });
}
