#include "world/terrain/grass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_cell_tests.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/band_walk.h"
#include "world/grid_columns.h"
#include "world/grid_marks.h"
#include "world/terrain/background_rules.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/tile_writer.h"
#include "world/tick_hand_back.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

int GrassBands = 0;

namespace {

constexpr int kFullGrass = 9;
constexpr int kColdBelow = 32;
// Raised ground may roll onto lower neighbours, so a few steps that leave the
// cell itself unchanged are normal; this many in a row is no progress.
constexpr int kMaxStalledSteps = 2000;

bool Growth_Allowed(int x, int y, int level) { return modItem_AllowSurfaceGrowth(S16(x), S16(y), S16(level)) != 0; }

bool On_Map(int x, int y, int level) { return Map_Check(S16(x), S16(y), S16(level)) != 0; }

void Set_Grass(int x, int y, int level, int value) {
  Grass_Map(x, y, level) = static_cast<std::uint8_t>(value);
  Update_Background_Map(S16(x), S16(y), S16(level));
}

// A growable neighbour thinner than the cell keeps it from thickening.
bool Thinner(int x, int y, int level, int g) {
  const int v = Grass_Map(x, y, level);
  return Growth_Allowed(x, y, level) && v < 10 && v < g;
}

bool Bare(int x, int y, int level) { return Grass_Map(x, y, level) == 0 && Growth_Allowed(x, y, level); }

bool Seed_One(int x, int y, int level) {
  if (On_Map(x + 1, y + 1, level)) {
    if (Bare(x, y + 1, level)) {
      Set_Grass(x, y + 1, level, 1);
      return true;
    }
    if (Bare(x + 1, y, level)) {
      Set_Grass(x + 1, y, level, 1);
      return true;
    }
  }
  if (On_Map(x - 1, y - 1, level)) {
    if (Bare(x, y - 1, level)) {
      Set_Grass(x, y - 1, level, 1);
      return true;
    }
    if (Bare(x - 1, y, level)) {
      Set_Grass(x - 1, y, level, 1);
      return true;
    }
  }
  return false;
}

// The surface cells of the tick's pass, each stepped as modWorld_Grass_Grow
// steps it. The pass reads the grass and the item marks from column-major
// copies (x * side + y), in the order it walks them. Outside the tick each
// change goes to the copy and to the layer, whose tiles read it. In the tick
// a change goes to the copy and to a list, with the draw its tile update
// takes there and then (which cells draw is marked beforehand, column by
// column); the list goes to the layer and the pending tiles row by row after
// the walk: a row-major access at every change of a column walk costs a
// cache line and a page of its own. Made inside the pass's guard: grids not
// sized to the map end the pass with its error line.
struct Grass_Pass {
  int n = Settings.MAPSIZE;
  std::size_t side = static_cast<std::size_t>(n) + 1;
  std::size_t cells = side * side;
  std::uint8_t* grass = nullptr;  // the layer, x + side * y
  std::int16_t* pending = nullptr;
  std::uint8_t* column = nullptr;       // the grass by columns
  std::uint8_t* hasItem = nullptr;      // by columns: an item lies on the cell
  const std::uint8_t* draws = nullptr;  // by columns, in the tick: the cell's tile update draws
  // A change in the tick: the cell (x + side * y), its new grass and the variant drawn for its tile, if any.
  struct Change {
    std::uint32_t at;
    std::uint8_t grass;
    std::int8_t variant;
  };
  // The changes in walk order and sorted by rows: scratch blocks of tiles,
  // whose pages the tick's passes keep in place.
  Change* changes = nullptr;
  Change* sorted = nullptr;
  std::size_t changed = 0;
  std::size_t room = 0;
  std::vector<std::uint32_t> rowStart;
  // While the walk is split (Walk_Split): by columns, whether the cell's
  // item lets grass grow (1 without an item), and the cells changed whose
  // tiles take no draw.
  const std::uint8_t* allowed = nullptr;
  std::uint8_t* touched = nullptr;
  bool cold = WorldState.Temp < kColdBelow && Settings.NOSEASONS == 0;
  float witherAbove = static_cast<float>(WorldState.Temp + 20);
  Tile_Writer tiles;

  Grass_Pass() {
    if (n < 0 || Grass_Map.Cells().size() != 2 * cells || MapItems.Cells().size() != 2 * cells ||
        Background_Map_Pending.Cells().size() != 2 * cells || Background_Map.Cells().size() != 2 * cells) {
      RaiseError(ErrorKind::SubscriptOutOfRange);
    }
    grass = Grass_Map.Cells().data();
    pending = Background_Map_Pending.Cells().data();
  }

  // Once the grass stands as the walk finds it.
  void Take_Columns() {
    column = Column_Scratch(0, cells);
    hasItem = Column_Scratch(1, cells);
    Transpose_Cells(grass, column, side);
    Transpose_Nonzero(MapItems.Cells().data(), hasItem, side);
    if (!World_Busy || !tiles.Fast()) return;
    std::uint8_t* marks = Column_Scratch(2, cells);
    std::uint8_t* byColumns = Column_Scratch(3, cells);
    tiles.Mark_Surface_Draws(marks);
    Transpose_Cells(marks, byColumns, side);
    draws = byColumns;
    static_assert(sizeof(Change) == 8 && alignof(Change) <= 8);
    changes = reinterpret_cast<Change*>(Column_Tile_Scratch(0, cells));
    sorted = reinterpret_cast<Change*>(Column_Tile_Scratch(1, cells));
    room = cells * sizeof(std::int16_t) / sizeof(Change);
    rowStart.resize(side + 1);
  }

  // The changes so far to the layer and their tiles, row by row; a cell
  // changed twice keeps the order of its changes, so its last stays. The
  // walk reads only its copy of the grass, so this may come at any point of it.
  void Write_Changes() {
    std::fill(rowStart.begin(), rowStart.end(), 0U);
    for (std::size_t k = 0; k < changed; ++k) ++rowStart[changes[k].at / side + 1];
    for (std::size_t y = 0; y < side; ++y) rowStart[y + 1] += rowStart[y];
    for (std::size_t k = 0; k < changed; ++k) sorted[rowStart[changes[k].at / side]++] = changes[k];
    // rowStart[y] is now where row y + 1 starts. A change writes its own
    // cell's grass and tile and reads, besides the layers the pass leaves as
    // they are, only its own cell's grass: stretches of rows go to the split's
    // threads, each row's changes in their order.
    platform::Split_Range(side, 16, [&](std::size_t rowsFrom, std::size_t rowsTo) {
      const std::size_t first = rowsFrom == 0 ? 0 : rowStart[rowsFrom - 1];
      const std::size_t last = rowStart[rowsTo - 1];
      for (std::size_t k = first; k < last; ++k) {
        const Change& c = sorted[k];
        grass[c.at] = c.grass;
        tiles.Update_Drawn(static_cast<int>(c.at % side), static_cast<int>(c.at / side), c.variant);
      }
    });
    changed = 0;
  }

  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y); }
  std::size_t Col(int x, int y) const { return static_cast<std::size_t>(x) * side + static_cast<std::size_t>(y); }
  bool On_Map(int x, int y) const { return x >= 1 && x <= n - 1 && y >= 1 && y <= n - 1; }
  bool Allowed(int x, int y) const {
    const std::size_t c = Col(x, y);
    if (allowed != nullptr) return allowed[c] != 0;
    return hasItem[c] == 0 || Growth_Allowed(x, y, 0);
  }
  void Set(int x, int y, int value) {
    const std::size_t c = Col(x, y);
    column[c] = static_cast<std::uint8_t>(value);
    if (touched != nullptr && draws[c] == 0) {
      // Split: a cell whose tile takes no draw gets it from its last grass after the walk.
      touched[c] = 1;
      return;
    }
    if (draws != nullptr) {
      const int variant = draws[c] != 0 ? background::DrawVariant(platform::Rnd()) : 0;
      if (changed == room) Write_Changes();
      changes[changed++] = {static_cast<std::uint32_t>(At(x, y)), static_cast<std::uint8_t>(value),
                            static_cast<std::int8_t>(variant)};
      return;
    }
    grass[At(x, y)] = static_cast<std::uint8_t>(value);
    tiles.Update(x, y, 0);
  }
  bool Thinner(int x, int y, int g) const {
    const int v = column[Col(x, y)];
    return Allowed(x, y) && v < 10 && v < g;
  }
  bool Bare(int x, int y) const { return column[Col(x, y)] == 0 && Allowed(x, y); }
  void Seed(int x, int y) {
    if (On_Map(x + 1, y + 1)) {
      if (Bare(x, y + 1)) {
        Set(x, y + 1, 1);
        return;
      }
      if (Bare(x + 1, y)) {
        Set(x + 1, y, 1);
        return;
      }
    }
    if (On_Map(x - 1, y - 1)) {
      if (Bare(x, y - 1)) {
        Set(x, y - 1, 1);
        return;
      }
      if (Bare(x - 1, y)) Set(x - 1, y, 1);
    }
  }

  template <class Draw>
  void Grow(int x, int y, Draw&& draw) {
    const int g = column[Col(x, y)];
    if (g < 1 || g > kFullGrass) return;
    if (!Allowed(x, y)) {
      Set(x, y, g - 1);
      return;
    }
    if (cold) {
      const float r = static_cast<float>(draw() * 100);
      if (r > witherAbove) Set(x, y, g - 1);
      return;
    }
    bool grow = true;
    if (On_Map(x + 1, y + 1)) grow = !Thinner(x, y + 1, g) && !Thinner(x + 1, y, g);
    if (grow && On_Map(x - 1, y - 1)) grow = !Thinner(x, y - 1, g) && !Thinner(x - 1, y, g);
    if (draw() < 0.1 && g < kFullGrass && grow) Set(x, y, g + 1);
    Seed(x, y);
  }

  // As Grow on a cell whose four neighbours all lie on the playable map (x
  // and y from 2 to n - 2). Where neither the cell nor a neighbour holds an
  // item, every growth test passes and a neighbour is thinner exactly when
  // its grass is below the cell's (which is at most 9): the four tests come
  // without branches, whose outcomes follow the grass and mispredict.
  template <class Draw>
  void Grow_Inside(int x, int y, Draw&& draw) {
    const std::size_t c = Col(x, y);
    const int g = column[c];
    if (static_cast<unsigned>(g - 1) >= kFullGrass) return;
    if (cold || (hasItem[c] | hasItem[c - 1] | hasItem[c + 1] | hasItem[c - side] | hasItem[c + side]) != 0) {
      Grow(x, y, draw);
      return;
    }
    const int below = column[c + 1];
    const int right = column[c + side];
    const int above = column[c - 1];
    const int left = column[c - side];
    const bool thinner = (below < g) | (right < g) | (above < g) | (left < g);
    if (draw() < 0.1 && g < kFullGrass && !thinner) Set(x, y, g + 1);
    // The step changed only the cell itself, so the neighbours stand as read.
    if (((below == 0) | (right == 0) | (above == 0) | (left == 0)) == 0) return;
    if (below == 0) {
      Set(x, y + 1, 1);
    } else if (right == 0) {
      Set(x + 1, y, 1);
    } else if (above == 0) {
      Set(x, y - 1, 1);
    } else {
      Set(x - 1, y, 1);
    }
  }

  // The cells of column x from y0 to y1 - 1, each as the walk steps it.
  template <class Draw>
  void Cells(int x, int y0, int y1, Draw&& draw) {
    if (x < 2 || x > n - 2) {
      for (int y = y0; y < y1; ++y) Grow(x, y, draw);
      return;
    }
    int y = y0;
    for (; y < std::min(y1, 2); ++y) Grow(x, y, draw);
    for (; y < std::min(y1, n - 1); ++y) Grow_Inside(x, y, draw);
    for (; y < y1; ++y) Grow(x, y, draw);
  }

  // Whether a neighbour's seeding may reach (x, y): from above, the left,
  // below or the right, as Seed looks (the map's corners it never reaches).
  bool Seedable(int x, int y) const {
    return (y >= 1 && On_Map(x + 1, y)) || (x >= 1 && On_Map(x, y + 1)) || (y + 1 <= n && On_Map(x - 1, y)) ||
           (x + 1 <= n && On_Map(x, y - 1));
  }

  bool Walk_Split();

  // Between columns of the walk on the loop's thread, the next column at
  // next: where the tick has held the loop for its slice, the changes so far
  // go to the layer and their tiles, the loop runs what fell due, and what a
  // handler changed is read again. After such a change the rest of the walk
  // writes the layer and the pending tiles at each change, as outside the
  // tick (which tiles draw was marked beforehand). False where a layer
  // changed its size meanwhile: the pass ends there, its changes so far in the layer.
  bool Hand_Back_Point(int next);

  void First_Walk(const std::vector<int>& first, int zone, int bands, std::vector<std::uint32_t>& count);
};

bool Grass_Pass::Hand_Back_Point(int next) {
  if (!Tick_Hand_Back_Due()) return true;
  if (draws != nullptr) Write_Changes();
  // The layers the walk keeps copies of (grass, items) and those its tiles read and write.
  const auto now = [] {
    return std::array<Grid_Mark, 6>{Mark_Of(Grass_Map),      Mark_Of(MapItems),      Mark_Of(Background_Map_Pending),
                                    Mark_Of(Background_Map), Mark_Of(Elevation_Map), Mark_Of(SurfaceWater)};
  };
  const auto before = now();
  Clear_Touched(Grass_Map, MapItems);
  Tick_Hand_Back();
  const auto after = now();
  if (after == before) return true;
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (after[k].size != before[k].size) return false;
  }
  // The walk reads no column before next - 1 again, and only the stretches
  // of columns a handler reached may differ from the copies.
  const int from = std::clamp(next - 1, 0, n + 1);
  if (!(after[0] == before[0])) {
    const std::uint8_t* const layer = std::as_const(Grass_Map).Cells().data();
    For_Touched_Columns(after[0], side, from, n,
                        [&](std::size_t x, std::size_t y) { column[x * side + y] = layer[x + side * y]; });
  }
  if (!(after[1] == before[1])) {
    const std::int32_t* const items = std::as_const(MapItems).Cells().data();
    For_Touched_Columns(after[1], side, from, n, [&](std::size_t x, std::size_t y) {
      hasItem[x * side + y] = static_cast<std::uint8_t>(items[x + side * y] != 0);
    });
  }
  grass = Grass_Map.Cells().data();
  pending = Background_Map_Pending.Cells().data();
  draws = nullptr;
  tiles = Tile_Writer();
  return true;
}

// Out of the cold the draws the walk takes are known before it: one for
// each cell that has grass from 1 to 9 when it comes due and whose item
// lets it grow; growth keeps a cell in that range, and which bare cells a
// cell seeds, or an item withers, follows only which cells are bare. A first
// walk (no draws, in bands) follows the bare cells on a copy of the grass
// and counts each column's draws in each band. The second walk goes in bands
// with the growth draws' outcomes worked out beforehand from the game's
// source for their places in the walk. A column with a cell next to it whose
// tile takes a draw when it changes (which depends on whether it grows) is
// walked on the loop's thread with the game's draws. Where an item on the
// surface is not in the item tables (the one-cell test logs it), or the
// machine has no cores to spare, the walk is not split.
bool Grass_Pass::Walk_Split() {
  platform::GameRandom* const game = dynamic_cast<platform::GameRandom*>(&platform::Random());
  // A cell's step reaches one row up and one down.
  constexpr int kZone = 3;
  constexpr int kMinRows = 4 * kZone;  // rows of a band at least
  // Columns: a shorter run is walked on the loop's thread (each run costs a
  // start of the split's threads and a fill of its pipeline).
  const int minRun = std::max(4, std::min(64, (n + 1) / 8));
  const int threads = static_cast<int>(platform::Split_Helpers()) + 1;
  const int most = std::min(threads, (n + 1) / kMinRows);
  // On two threads the first walk costs about what the second saves. In the
  // tick the walk stays on the loop's thread, which hands the loop back
  // between columns: the banded walk would hold it for the whole pass (20 to
  // 40 ms at MAPSIZE 2000), and the pass comes once in 48 minutes.
  const bool inTick = Tick_Under_Way() && !Tick_Handing_Back();
  const int bands = GrassBands > 0                                          ? std::min(GrassBands, most)
                    : platform::Split_Cores_Spare() && most >= 3 && !inTick ? most
                                                                            : 1;
  if (game == nullptr || cold || draws == nullptr || bands < 2) return false;

  // Whether each cell's item lets grass grow, from the tables as the one-cell test reads them.
  static std::vector<std::uint8_t> grows;
  static std::vector<std::uint8_t> changed;
  grows.resize(cells);
  std::atomic<bool> unknownItem{false};
  const std::int32_t* items = MapItems.Cells().data();
  platform::Split_Range(side, 16, [&](std::size_t from, std::size_t to) {
    for (std::size_t x = from; x < to; ++x) {
      for (std::size_t y = 0; y < side; ++y) {
        const std::size_t c = x * side + y;
        if (hasItem[c] == 0) {
          grows[c] = 1;
          continue;
        }
        const std::int32_t index = items[x + side * y];
        if (index < Items.Lower() || index > Items.Upper()) {
          unknownItem = true;
          continue;
        }
        const int id = Items.at(index).ItemID;
        if (id < ItemDefs.Lower() || id > ItemDefs.Upper()) {
          unknownItem = true;
          continue;
        }
        const ItemDef& def = ItemDefs.at(id);
        grows[c] = (def.Class == ItemClassWall && def.AllowSurfaceGrowth == 0) ? 0 : 1;
      }
    }
  });
  if (unknownItem) return false;
  allowed = grows.data();

  // Bands of equal rows; the columns next to a cell whose tile update draws walk alone.
  std::vector<int> first(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b) first[static_cast<std::size_t>(b)] = (n + 1) * b / bands;
  // Only a cell with grass up to full ever changes in the walk (growth and
  // withering keep it there, seeding takes a bare one): a drawing cell of
  // thicker grass (the tiles of grass 20 and up have no flat variant, so
  // every level one draws) stays as it is and walks with the rest.
  std::vector<std::uint8_t> marked(side, 0);
  platform::Split_Range(side, 16, [&](std::size_t from, std::size_t to) {
    for (std::size_t x = from; x < to; ++x) {
      const std::uint8_t* d = draws + x * side;
      const std::uint8_t* g = column + x * side;
      std::uint8_t any = 0;
      for (std::size_t y = 0; y < side; ++y) any |= static_cast<std::uint8_t>(d[y] != 0 && g[y] <= kFullGrass);
      marked[x] = any;
    }
  });
  std::vector<std::uint8_t> alone(side, 0);
  for (std::size_t x = 0; x < side; ++x) {
    alone[x] = static_cast<std::uint8_t>(marked[x] | (x > 0 ? marked[x - 1] : 0) | (x + 1 < side ? marked[x + 1] : 0));
  }

  // Where most columns lie by a cell whose tile draws, the walk stays on the loop's thread.
  {
    int inRuns = 0;
    for (int x = 0, run = 0; x <= n + 1; ++x) {
      if (x <= n && alone[static_cast<std::size_t>(x)] == 0) {
        ++run;
        continue;
      }
      if (run >= minRun) inRuns += run;
      run = 0;
    }
    if (2 * inRuns < n + 1) {
      allowed = nullptr;
      return false;
    }
  }

  // The first walk: each column's draws in each band. Only a bare cell whose
  // item lets grass grow is ever seeded (withering bare is for cells whose
  // item stops growth), and none becomes one in the walk: without one that a
  // neighbour may seed, each cell with grass up to full whose item lets it
  // grow takes its one draw, and a count of them, column by column, is the walk.
  const std::size_t blocks = side * static_cast<std::size_t>(bands);
  std::vector<std::uint32_t> count(blocks, 0);
  std::atomic<bool> mayBare{false};
  platform::Split_Range(side, 16, [&](std::size_t from, std::size_t to) {
    bool bareSeen = false;
    for (std::size_t x = from; x < to; ++x) {
      const std::uint8_t* g = column + x * side;
      const std::uint8_t* grow = grows.data() + x * side;
      for (int b = 0; b < bands; ++b) {
        std::uint32_t taken = 0;
        for (int y = first[static_cast<std::size_t>(b)]; y < first[static_cast<std::size_t>(b) + 1]; ++y) {
          const int v = g[y];
          bareSeen = bareSeen || (v == 0 && grow[y] != 0 && Seedable(static_cast<int>(x), y));
          taken += static_cast<std::uint32_t>(static_cast<unsigned>(v - 1) < kFullGrass && grow[y] != 0);
        }
        count[x * static_cast<std::size_t>(bands) + static_cast<std::size_t>(b)] = taken;
      }
    }
    if (bareSeen) mayBare = true;
  });
  if (mayBare) {
    std::fill(count.begin(), count.end(), 0U);
    First_Walk(first, kZone, bands, count);
  }

  // The second walk, run by run.
  changed.assign(cells, 0);
  touched = changed.data();
  static std::vector<std::uint8_t> outcomes;  // a run's growth draws: 1 below 0.1
  std::vector<std::uint64_t> before(blocks + 1, 0);
  const auto live = [] { return platform::Rnd(); };
  int at = 0;
  while (at <= n) {
    int end = at;
    while (end <= n && alone[static_cast<std::size_t>(end)] == 0) ++end;
    if (end - at < minRun) {
      const int stop = std::max(end, at + 1);
      for (; at < stop; ++at) Cells(at, 0, n + 1, live);
      continue;
    }
    const std::size_t base = static_cast<std::size_t>(at) * static_cast<std::size_t>(bands);
    const std::size_t last = static_cast<std::size_t>(end) * static_cast<std::size_t>(bands);
    before[base] = 0;
    for (std::size_t k = base; k < last; ++k) before[k + 1] = before[k] + count[k];
    const std::uint64_t total = before[last];
    if (outcomes.size() < total) outcomes.resize(total);
    platform::Split_Draws(*game, total, [&](std::size_t k, double r) { outcomes[k] = r < 0.1 ? 1 : 0; });
    // A column's cells in a band take their draws in turn from where the block's start.
    std::vector<const std::uint8_t*> next(static_cast<std::size_t>(bands), nullptr);
    Band_Walk(first, kZone, at, end, [&](std::size_t b, int x, int y0, int y1) {
      // Kept in a register while the cells go (the bands' places share a cache line).
      const std::uint8_t* at_b =
          y0 == first[b] ? outcomes.data() + before[static_cast<std::size_t>(x) * static_cast<std::size_t>(bands) + b]
                         : next[b];
      // The outcome stands for the draw: below 0.1 or not is all a warm day's growth asks of it.
      Cells(x, y0, y1, [&at_b] { return *at_b++ != 0 ? 0.0 : 1.0; });
      next[b] = at_b;
    });
    at = end;
  }
  return true;
}

// Walk_Split's first walk where a cell may be seeded: it follows the bare
// cells on a copy of the grass, in bands of rows (zone rows at each border),
// and adds each column's draws in each band to count (x * bands + band).
void Grass_Pass::First_Walk(const std::vector<int>& first, int zone, int bands, std::vector<std::uint32_t>& count) {
  std::uint8_t* bare = Column_Scratch(4, cells);  // the grass as the walk leaves it, but for growth
  platform::Split_Range(cells, 4096,
                        [&](std::size_t a, std::size_t z) { std::copy(column + a, column + z, bare + a); });
  Band_Walk(first, zone, 0, n + 1, [&](std::size_t b, int x, int y0, int y1) {
    std::uint32_t taken = 0;
    for (int y = y0; y < y1; ++y) {
      const std::size_t c = Col(x, y);
      const int g = bare[c];
      if (static_cast<unsigned>(g - 1) >= kFullGrass) continue;
      if (allowed[c] == 0) {
        bare[c] = static_cast<std::uint8_t>(g - 1);
        continue;
      }
      ++taken;
      // The bare neighbour the cell seeds, in the order Seed and Grow_Inside look.
      const auto seeds = [&](int sx, int sy) { return bare[Col(sx, sy)] == 0 && allowed[Col(sx, sy)] != 0; };
      if (On_Map(x + 1, y + 1)) {
        if (seeds(x, y + 1)) {
          bare[Col(x, y + 1)] = 1;
          continue;
        }
        if (seeds(x + 1, y)) {
          bare[Col(x + 1, y)] = 1;
          continue;
        }
      }
      if (On_Map(x - 1, y - 1)) {
        if (seeds(x, y - 1)) {
          bare[Col(x, y - 1)] = 1;
        } else if (seeds(x - 1, y)) {
          bare[Col(x - 1, y)] = 1;
        }
      }
    }
    count[static_cast<std::size_t>(x) * static_cast<std::size_t>(bands) + b] += taken;
  });
}

}  // namespace

void modWorld_Process_Grass() {
  Guard("modWorld_Process_Grass", [&] {
    if (Settings.USETERRAIN != 0) return;
    Grass_Pass pass;
    const int n = Settings.MAPSIZE;
    Fill_Tiles({pass.pending, pass.cells}, 0);
    const int sx = static_cast<int>(RoundHalfEven(platform::Rnd() * n));
    const int sy = static_cast<int>(RoundHalfEven(platform::Rnd() * n));
    if (SurfaceWater(sx, sy) == 0) modWorld_Increase_Grass(S16(sx), S16(sy), 0, 1);
    pass.Take_Columns();
    if (pass.Walk_Split()) {
      // The grass to its layer as the walk left it, the tiles of the cells
      // it changed from their last grass, then those whose tiles drew.
      Transpose_Cells(pass.column, pass.grass, pass.side);
      std::uint8_t* rows = Column_Scratch(2, pass.cells);
      Transpose_Cells(pass.touched, rows, pass.side);
      platform::Split_Range(pass.side, 16, [&](std::size_t rowsFrom, std::size_t rowsTo) {
        for (std::size_t y = rowsFrom; y < rowsTo; ++y) {
          const std::uint8_t* row = rows + y * pass.side;
          for (std::size_t x = 0; x < pass.side; ++x) {
            if (row[x] != 0) pass.tiles.Update_Drawn(static_cast<int>(x), static_cast<int>(y), 0);
          }
        }
      });
      pass.Write_Changes();
    } else {
      // Column by column, as the cells' draws and their seeding of neighbours have always gone.
      const auto live = [] { return platform::Rnd(); };
      for (int x = 0; x <= n; ++x) {
        pass.Cells(x, 0, n + 1, live);
        if (x < n && !pass.Hand_Back_Point(x + 1)) return;
      }
      if (pass.draws != nullptr) pass.Write_Changes();
    }
    Show_Pending_Tiles({pass.pending, pass.cells}, Background_Map.Cells());
    modWorld_Send_Map_Change();
  });
}

void modWorld_Increase_Grass(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t amount) {
  Guard("modWorld_Increase_Grass", [&] {
    if (Settings.USETERRAIN != 0) return;
    std::uint8_t& g = Grass_Map(x, y, level);
    if (g > 8) return;
    g = static_cast<std::uint8_t>(std::min(g + amount, kFullGrass));
  });
}

std::int16_t modWorld_Grass_Num(std::int16_t x, std::int16_t y, std::int16_t level) {
  return Guard("modWorld_Grass_Num", std::int16_t{0},
               [&] { return static_cast<std::int16_t>(Grass_Map(x, y, level)); });
}

void modWorld_Grass_Grow(std::int16_t x, std::int16_t y, std::int16_t level) {
  Guard("modWorld_Grass_Grow", [&] {
    const int g = Grass_Map(x, y, level);
    if (g < 1 || g > kFullGrass) return;
    if (!Growth_Allowed(x, y, level)) {
      Set_Grass(x, y, level, g - 1);
      return;
    }
    if (WorldState.Temp < kColdBelow && Settings.NOSEASONS == 0) {
      const float r = static_cast<float>(platform::Rnd() * 100);
      if (r > static_cast<float>(WorldState.Temp + 20)) Set_Grass(x, y, level, g - 1);
      return;
    }
    bool grow = true;
    if (On_Map(x + 1, y + 1, level)) grow = !Thinner(x, y + 1, level, g) && !Thinner(x + 1, y, level, g);
    if (grow && On_Map(x - 1, y - 1, level)) grow = !Thinner(x, y - 1, level, g) && !Thinner(x - 1, y, level, g);
    if (platform::Rnd() < 0.1 && g < kFullGrass && grow) Set_Grass(x, y, level, g + 1);
    Seed_One(x, y, level);
  });
}

void modWorld_Level_Land(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t player) {
  Guard("modWorld_Level_Land", [&] {
    const int target = Elevation_Map(x1, y1);
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) {
        if (player > 0 && !modMisc_Super_Admin_Land(player, S16(x), S16(y))) continue;
        // A cell is given up when a step can do nothing more (the ground's
        // limits, a target above MAXELEVATION) or stops bringing it nearer;
        // the rest of the rectangle goes on.
        int stalled = 0;
        while (Elevation_Map(x, y) > target && stalled < kMaxStalledSteps) {
          const int before = Elevation_Map(x, y);
          std::int16_t step = 1;
          Lower_Map(S16(x), S16(y), 1, step, -1, -1);
          if (step == 0) break;
          stalled = Elevation_Map(x, y) < before ? 0 : stalled + 1;
        }
        if (target > Settings.MAXELEVATION) continue;
        stalled = 0;
        while (Elevation_Map(x, y) < target && stalled < kMaxStalledSteps) {
          const int before = Elevation_Map(x, y);
          std::int16_t step = 1;
          Raise_Map(S16(x), S16(y), 1, step, -1);
          if (step == 0) break;
          stalled = Elevation_Map(x, y) > before ? 0 : stalled + 1;
        }
      }
    }
  });
}
