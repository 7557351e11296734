#include "world/water/surface_water.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/band_walk.h"
#include "world/grid_columns.h"
#include "world/grid_marks.h"
#include "world/stores/nature_stores.h"
#include "world/terrain/background_rules.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/terrain_generator.h"
#include "world/terrain/tile_writer.h"
#include "world/tick_hand_back.h"
#include "world/view/view_window.h"
#include "world/water/streams.h"
#include "world/weather/ground_water.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t WaterProcessBusy = 0;
int WaterBands = 0;

namespace {

constexpr int kMaxDepth = 255;

// Set by a cell step that met wet ground above sea level without a ground-water
// grid; the pass reports it once instead of once per cell. (Steps on the
// split's threads may set it at the same time.)
std::atomic<bool> g_noGroundWater{false};

int MapSize() { return Settings.MAPSIZE; }

// v / 4 rounded half to even; in whole numbers for the amounts a pass moves, never negative.
int Nearest_Quarter(int v) {
  if (v < 0) return static_cast<int>(RoundHalfEven(v / 4.0));
  const int q = v / 4;
  const int r = v % 4;
  return r < 2 ? q : r > 2 ? q + 1 : q + (q & 1);
}

bool Wall_On(int x, int y) {
  const std::int32_t index = MapItems(x, y, 0);
  if (index == 0) return false;
  return ItemDefs(Items(index).ItemID).Class == ItemClassWall;
}

void Refresh_Around(std::int16_t x, std::int16_t y) {
  static constexpr int kDx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  static constexpr int kDy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  for (int i = 0; i < 9; ++i) Update_Background_Map(S16(x + kDx[i]), S16(y + kDy[i]), 0);
}

// The grids the pass reads or writes; the first five are those it keeps copies of.
enum Watched { kWater, kElevation, kItems, kGrass, kShown, kPending, kGroundWater, kWatched };
using Grid_Marks = std::array<Grid_Mark, kWatched>;

Grid_Marks Marks_Now() {
  return {Mark_Of(SurfaceWater),   Mark_Of(Elevation_Map),          Mark_Of(MapItems),       Mark_Of(Grass_Map),
          Mark_Of(Background_Map), Mark_Of(Background_Map_Pending), Mark_Of(GroundWater_Map)};
}

// The ground under the water, kept from pass to pass: the elevation seldom
// changes, so a sequential compare against the layer as it was last seen is
// cheaper than copying it column by column and working out each cell's
// ground again every pass.
class Ground_Cache {
 public:
  static constexpr std::uint16_t kFlat = 0x200;  // above any height the ground gives

  // Up to date with the layer, of side x side cells.
  void Refresh(const std::uint8_t* layer, std::size_t side) {
    const std::size_t cells = side * side;
    if (side_ == side && Same(layer, cells)) return;
    side_ = side;
    rows_.resize(cells);
    columns_.resize(cells);
    stand_.resize(cells);
    // Each stretch of rows, then each stretch of columns, alone on the split's threads.
    platform::Split_Range(cells, 4096, [&](std::size_t first, std::size_t last) {
      std::copy(layer + first, layer + last, rows_.begin() + static_cast<std::ptrdiff_t>(first));
    });
    Transpose_Cells(layer, columns_.data(), side);
    // Every block with its four corners on the layer: the pass reads only
    // those whose corners lie on the playable map. The blocks of the last
    // row and column have no far corners and stand at 0.
    platform::Split_Range(side, 16, [&](std::size_t from, std::size_t to) {
      for (std::size_t x = from; x < to; ++x) {
        std::uint16_t* out = stand_.data() + x * side;
        if (x + 1 == side) {
          std::fill(out, out + side, std::uint16_t{0});
          continue;
        }
        const std::uint8_t* e = columns_.data() + x * side;
        const std::uint8_t* f = e + side;
        for (std::size_t y = 0; y + 1 < side; ++y) {
          const std::uint8_t e0 = e[y], e1 = f[y], e2 = f[y + 1], e3 = e[y + 1];
          const std::uint8_t low = std::min(std::min(e0, e1), std::min(e2, e3));
          const std::uint8_t high = std::max(std::max(e0, e1), std::max(e2, e3));
          out[y] = static_cast<std::uint16_t>(low == high ? low | kFlat : low + 2);
        }
        out[side - 1] = 0;
      }
    });
  }
  // True when the layer's cells equal the copy (of as many cells): stretches
  // of it are compared on the split's threads.
  bool Same(const std::uint8_t* layer, std::size_t cells) const {
    std::atomic<bool> differs{false};
    platform::Split_Range(cells, 4096, [&](std::size_t first, std::size_t last) {
      if (!std::equal(layer + first, layer + last, rows_.begin() + static_cast<std::ptrdiff_t>(first))) differs = true;
    });
    return !differs;
  }
  // Column by column (x * side + y), as the layer was at the last Refresh.
  const std::uint8_t* Columns() const { return columns_.data(); }
  // By block, column by column: the height the water of the block stands on
  // (its lowest corner, 2 more unless the four corners are level), with kFlat
  // where they are level.
  const std::uint16_t* Stand() const { return stand_.data(); }

 private:
  std::size_t side_ = 0;
  std::vector<std::uint8_t> rows_;
  std::vector<std::uint8_t> columns_;
  std::vector<std::uint16_t> stand_;
};

Ground_Cache& Cached_Ground() {
  static Ground_Cache cache;
  return cache;
}

// The wet cells of the pass, each stepped as Process_Water_XY steps it, with
// the same draws and the same tile updates in the same order. The pass walks
// column by column, so it reads column-major copies (x * side + y) of the
// layers: the ground and the item marks, which nothing in the pass changes,
// and the water. The ground water is read where it lies: only the wet cells
// above the sea touch it, and the next columns of the walk find its cache
// lines still loaded, so copying the whole layer both ways costs more. In
// the tick the tile updates read that copy of the water, copies of the
// ground, the grass and the shown tiles, and write
// their tiles to a column-major block, which goes to the pending tiles (all
// cleared at the start) at the end, as the water goes back to its layer: a
// row-major access at every cell
// of a column walk costs a cache line and a page of its own. Outside the
// tick the tiles go straight to the shown map, whose old tiles the updates
// read, and every change of the water goes to the layer as well.
// Made once the pass has found the grids sized to the map and cleared the
// pending tiles.
//
// In the tick the walk hands the loop back between column pairs (see
// Hand_Back_Point), and the copies are made in runs of columns with the loop
// handed back between them: the columns walked since the last hand-back go
// back to the layers first, so the handlers see the world as the walk has
// left it, and what they change in columns already copied is read again
// before the walk goes on.
class Water_Pass {
 public:
  Water_Pass()
      : n_(MapSize()),
        side_(static_cast<std::size_t>(n_) + 1),
        water_(SurfaceWater.Cells().data()),
        sea_(100 + WorldState.WaterLevel),
        hasGround_(Sim_Layers_In_Use() && GroundWater_Map.Cells().size() == side_ * side_) {
    const std::size_t cells = side_ * side_;
    water_col_ = Column_Scratch(0, cells);
    items_col_ = Column_Scratch(2, cells);
    if (hasGround_) ground_ = GroundWater_Map.Cells().data();
    Ground_Cache& ground = Cached_Ground();
    ground.Refresh(Elevation_Map.Cells().data(), side_);
    elevation_ = ground.Columns();
    stand_ = ground.Stand();
    items_ = items_col_;
    if (World_Busy && tiles_.Fast()) {
      columns_ = true;
      grass_copy_ = Column_Scratch(4, cells);
      shown_copy_ = Column_Tile_Scratch(0, cells);
      grass_col_ = grass_copy_;
      shown_col_ = shown_copy_;
      tiles_col_ = Column_Tile_Scratch(1, cells);
      tiles_.Use_Columns({water_col_, elevation_, grass_col_, shown_col_, tiles_col_});
    }
  }
  ~Water_Pass() {
    if (columns_ && !ended_) Bring_Back();
  }
  Water_Pass(const Water_Pass&) = delete;
  Water_Pass& operator=(const Water_Pass&) = delete;

  // False when some grid the cell steps read is not sized to the map; the pass then steps the cells one by one.
  static bool Fits(int n) {
    const std::size_t cells = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
    return n >= 2 && SurfaceWater.Cells().size() == cells && Elevation_Map.Cells().size() == cells &&
           MapItems.Cells().size() == 2 * cells && (!Sim_Layers_In_Use() || GroundWater_Map.Cells().size() == cells);
  }

  // True when the pass ended early, a grid having changed its shape meanwhile.
  bool Ended() const { return ended_; }

  bool Wet(int x, int y) const { return x >= 0 && x <= n_ && y >= 0 && y <= n_ && water_col_[Col(x, y)] != 0; }

  // One wet cell's step, its draws from draw(): the game's source, or the
  // values it would give, taken beforehand.
  template <class Draw>
  void Step(int x, int y, Draw&& draw) {
    const std::size_t c = Col(x, y);
    bool changed = false;
    if (elevation_[c] > sea_) {
      if (!hasGround_) {
        g_noGroundWater.store(true, std::memory_order_relaxed);
        return;
      }
      std::uint8_t& ground = ground_[At(x, y)];
      const float keep = std::min(static_cast<float>(ground) / 250.0F + 0.25F, 0.95F);
      const double r = draw();
      if (r > keep && ground < kGroundWaterFull) {
        Set_Water(x, y, water_col_[c] - 1);
        ground = static_cast<std::uint8_t>(ground + 1);
        changed = true;
      }
    }
    static constexpr int kDx[4] = {-1, 0, 1, 0};
    static constexpr int kDy[4] = {0, -1, 0, 1};
    const int s = static_cast<int>(std::floor(draw() * 8 + 1));
    if (x >= 2 && x <= n_ - 3 && y >= 2 && y <= n_ - 3) {
      // The cell and its four neighbours have their blocks on the playable map.
      const std::ptrdiff_t side = static_cast<std::ptrdiff_t>(side_);
      const std::ptrdiff_t offset[4] = {-side, -1, side, 1};
      // Most wet cells lie in still water: where no neighbour's surface is
      // lower and none holds an item, no order of the four moves anything.
      const std::size_t w = c - side_, n = c - 1, e = c + side_, so = c + 1;
      if ((items_[w] | items_[n] | items_[e] | items_[so]) == 0) {
        const int b = Height(c);
        if (std::min(std::min(Height(w), Height(n)), std::min(Height(e), Height(so))) >= b) {
          if (changed) tiles_.Update_Around(x, y);
          return;
        }
      }
      for (int k = s; k <= s + 3; ++k) {
        const int d = k % 4;
        if (Equalize_Inside(x, y, c, x + kDx[d], y + kDy[d],
                            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c) + offset[d]))) {
          changed = true;
        }
      }
    } else {
      // The cell's ground stays as it is through the step; only its water changes.
      const Ground source = Ground_Of(x, y);
      for (int k = s; k <= s + 3; ++k) {
        const int d = k % 4;
        if (Equalize(x, y, source, x + kDx[d], y + kDy[d])) changed = true;
      }
    }
    if (changed) tiles_.Update_Around(x, y);
  }

  // The steps of column pair x (x and x + 1) from row pair `from` to `to` - 1.
  template <class Draw>
  void Step_Pairs(int x, int from, int to, Draw&& draw) {
    for (int q = from; q < to; ++q) {
      const int y = 2 * q;
      if (Wet(x, y)) Step(x, y, draw);
      if (Wet(x + 1, y + 1)) Step(x + 1, y + 1, draw);
    }
  }

  // The column copies of the layers the walk reads, in runs of columns with
  // a point between runs where the loop may be handed back (in the tick): a
  // copy of the whole map at once holds the loop longer than a slice. False
  // where a grid changed its shape meanwhile: the pass then ends.
  bool Copy_Layers();

  // The whole walk of the pass on the split's threads, with the results of
  // the walk on one; false, with nothing done, where that cannot be promised
  // (or is not worth it) and the caller walks it itself.
  bool Walk_Split(int phase);

  // The column pairs from x on (x, x + 2, .. up to the map's edge) on the
  // loop's thread with the game's draws, handing the loop back between them.
  void Walk_Live(int x) {
    for (; x <= n_; x += 2) {
      Step_Pairs(x, 0, n_ / 2 + 1, [] { return platform::Rnd(); });
      Walked(x, x);
      if (Hand_Back_Point(x + 2) == After::Ended) return;
    }
  }

  // How the walk stands after a point where it may hand the loop back.
  enum class After {
    Same,     // no handler ran, or none changed what the walk keeps in copies
    Changed,  // the copies were read again: what was worked out beforehand no longer holds
    Ended,    // a grid changed its shape: the pass ends here, its results so far in the grids
  };
  // Between column pairs, the next pair at column next: where the tick has
  // held the loop for its slice, brings the walk's results back to the
  // grids, lets the loop run what fell due, and reads again what a handler
  // changed in the columns the walk still reads (from next - 3 on).
  After Hand_Back_Point(int next) { return Hand_Back(next - 3, n_); }

 private:
  // The column pairs x0 to x1 were stepped: their steps changed the water of
  // columns x0 - 1 to x1 + 2 and their tiles at most, and read two more.
  void Walked(int x0, int x1) {
    dirtyFrom_ = std::min(dirtyFrom_, x0 - 2);
    dirtyTo_ = std::max(dirtyTo_, x1 + 3);
  }
  // The water and the tiles of the columns walked since the last hand-back
  // (or, at the end, since the start) from the pass's column blocks to the
  // layer and the pending tiles.
  void Bring_Back();
  // Hand_Back_Point's work, reading again the columns readFrom..readTo.
  After Hand_Back(int readFrom, int readTo);
  // After a hand-back that found the grids changed: the copies of those a
  // handler may have written, for the columns from `from` on (the walk never
  // looks behind them again), the layers' places and the tile writer.
  void Read_Again(const Grid_Marks& before, const Grid_Marks& after, int from, int to);
  // The copies of the columns from..to, as the layers hold them.
  void Copy_Columns(int from, int to);

  static constexpr std::int16_t kUnwritten = -32768;  // no tile the walk writes
  std::size_t Col(int x, int y) const { return static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y); }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side_ * static_cast<std::size_t>(y); }
  bool Playable(int v) const { return v >= 1 && v <= n_ - 1; }
  void Set_Water(int x, int y, int depth) {
    water_col_[Col(x, y)] = static_cast<std::uint8_t>(depth);
    if (!columns_) water_[At(x, y)] = static_cast<std::uint8_t>(depth);
  }
  // What the water stands on: the lowest of the four corners of the cell's
  // block, (x, y), (x + 1, y), (x + 1, y + 1) and (x, y + 1), and whether they
  // are level. No block off the playable map (then the water stands at 0).
  struct Ground {
    bool onMap = false;
    bool flat = false;
    int low = 0;
  };
  Ground Ground_Of(int x, int y) const {
    Ground g;
    if (!Playable(x + 1) || !Playable(y + 1)) return g;
    g.onMap = true;
    const std::size_t c = Col(x, y);
    const int e0 = elevation_[c], e1 = elevation_[c + side_], e2 = elevation_[c + side_ + 1], e3 = elevation_[c + 1];
    g.low = std::min({e0, e1, e2, e3});
    g.flat = Playable(x) && Playable(y) && e0 == e1 && e0 == e2 && e0 == e3;
    return g;
  }
  int Surface_Height(const Ground& g, int x, int y) const {
    return g.onMap ? static_cast<std::int16_t>(g.low + (g.flat ? 0 : 2) + water_col_[Col(x, y)]) : 0;
  }
  bool Equalize(int x, int y, const Ground& from, int dx, int dy) {
    if (!Playable(dx) || !Playable(dy)) return false;
    // A cell holding an item (a wall among them) is left to the one-cell step and its error line.
    if (items_[Col(dx, dy)] != 0) {
      water_[At(x, y)] = water_col_[Col(x, y)];
      water_[At(dx, dy)] = water_col_[Col(dx, dy)];
      const bool moved = Equalize_Water(S16(x), S16(y), S16(dx), S16(dy));
      water_col_[Col(x, y)] = water_[At(x, y)];
      water_col_[Col(dx, dy)] = water_[At(dx, dy)];
      return moved;
    }
    const int b = Surface_Height(from, x, y);
    const int c = Surface_Height(Ground_Of(dx, dy), dx, dy);
    if (c >= b) return false;
    const int d = b - c;
    if (d == 1 && from.flat && Measure(x, y) == Measure(dx, dy)) return false;
    return Move(x, y, dx, dy, d);
  }
  // The height of the water's surface on block c, whose corners lie on the playable map.
  int Height(std::size_t c) const {
    return static_cast<int>(stand_[c] & ~unsigned{Ground_Cache::kFlat}) + water_col_[c];
  }
  // As Equalize, for a cell c and its neighbour t whose blocks lie on the playable map.
  bool Equalize_Inside(int x, int y, std::size_t c, int dx, int dy, std::size_t t) {
    if (items_[t] != 0) return Equalize(x, y, Ground_Of(x, y), dx, dy);
    const unsigned from = stand_[c];
    const int b = Height(c);
    const int h = Height(t);
    if (h >= b) return false;
    const int d = b - h;
    // A level block's measure is twice its height.
    if (d == 1 && (from & Ground_Cache::kFlat) != 0 && 2 * elevation_[c] == Measure(dx, dy)) return false;
    return Move(x, y, dx, dy, d);
  }
  // Water from (x, y) to (dx, dy), whose surface lies d lower.
  bool Move(int x, int y, int dx, int dy, int d) {
    int amount = d > 10 ? Nearest_Quarter(d) : 1;
    const int source = water_col_[Col(x, y)];
    const int target = water_col_[Col(dx, dy)];
    if (amount > source) amount = Nearest_Quarter(source);
    if (source - amount < 0 || target + amount > kMaxDepth) return false;
    Set_Water(x, y, source - amount);
    Set_Water(dx, dy, target + amount);
    return true;
  }
  // As modWorld_Elevation, from the pass's copy of the elevation.
  int Measure(int x, int y) const {
    if (!Playable(x) || !Playable(y)) return 100;
    const std::size_t c = Col(x, y);
    const int own = elevation_[c];
    if (!Playable(x + 1) || !Playable(y + 1)) return own;
    int h = own;
    bool raised = false;
    bool lower = false;
    // Each corner is compared with the cell itself, so the last higher one in
    // this order gives the height, not the highest.
    for (const int corner : {int{elevation_[c + side_]}, int{elevation_[c + side_ + 1]}, int{elevation_[c + 1]}}) {
      if (corner > own) {
        h = corner;
        raised = true;
      } else if (corner < own) {
        lower = true;
      }
    }
    return raised || lower ? 2 * h - 1 : 2 * h;
  }

  int n_;
  std::size_t side_;
  std::uint8_t* water_;  // the layer
  int sea_;
  bool hasGround_;  // false without the simulation layers
  std::uint8_t* water_col_ = nullptr;
  const std::uint8_t* elevation_ = nullptr;
  const std::uint8_t* items_ = nullptr;
  const std::uint16_t* stand_ = nullptr;  // by block, column by column (Ground_Cache::Stand)
  std::uint8_t* ground_ = nullptr;        // the layer
  bool columns_ = false;                  // the water and the tiles kept column by column until the end
  std::int16_t* tiles_col_ = nullptr;
  const std::uint8_t* grass_col_ = nullptr;  // level 0, column by column, while columns_
  const std::int16_t* shown_col_ = nullptr;  // level 0, column by column, while columns_
  std::uint8_t* items_col_ = nullptr;        // items_, to be read again
  std::uint8_t* grass_copy_ = nullptr;       // grass_col_, to be read again
  std::int16_t* shown_copy_ = nullptr;       // shown_col_, to be read again
  static constexpr int kNone = 1 << 30;
  int dirtyFrom_ = kNone;  // the columns changed since the last hand-back (none while after dirtyTo_)
  int dirtyTo_ = -1;
  bool ended_ = false;
  Tile_Writer tiles_;
};

Water_Pass::After Water_Pass::Hand_Back(int readFrom, int readTo) {
  if (!Tick_Hand_Back_Due()) return After::Same;
  Bring_Back();
  // Taken through the grids' read-only side: a writable access moves the count.
  const Grid_Marks before = Marks_Now();
  // The stretches of the copied grids a handler reaches (the ground cache is checked whole).
  Clear_Touched(SurfaceWater, MapItems, Grass_Map, Background_Map);
  Tick_Hand_Back();
  const Grid_Marks after = Marks_Now();
  if (after == before) return After::Same;
  for (int k = 0; k < kWatched; ++k) {
    if (after[k].size != before[k].size) {
      ended_ = true;
      return After::Ended;
    }
  }
  // The ground water and the pending tiles are read and written where they
  // lie, and no draw the walk counted beforehand hangs on them: a handler's
  // writes there need nothing, only a move of their cells does.
  bool changed = false;
  for (int k = 0; k < kWatched; ++k) {
    changed = changed || (k < kPending ? !(after[k] == before[k]) : after[k].data != before[k].data);
  }
  if (!changed) return After::Same;
  Read_Again(before, after, readFrom, readTo);
  return After::Changed;
}

void Water_Pass::Bring_Back() {
  // Nothing walked since the last hand-back leaves from above to: no column to bring back.
  const int from = std::max(dirtyFrom_, 0);
  const int to = std::min(dirtyTo_, n_);
  dirtyFrom_ = kNone;
  dirtyTo_ = -1;
  if (!columns_) return;  // the water and the tiles went to the grids step by step
  const std::size_t side = side_;
  std::uint8_t* const layer = water_;
  const std::uint8_t* const water = water_col_;
  For_Columns(side, from, to, [&](std::size_t x, std::size_t y) { layer[x + side * y] = water[x * side + y]; });
  // The walk's block holds kUnwritten where it wrote no tile since: only
  // the tiles it wrote go over the pending tiles (cleared at the start), so
  // that a tile a handler wrote meanwhile stays.
  std::int16_t* const pending = Background_Map_Pending.Cells().data();
  std::int16_t* const tiles = tiles_col_;
  For_Columns(side, from, to, [&](std::size_t x, std::size_t y) {
    std::int16_t& tile = tiles[x * side + y];
    if (tile == kUnwritten) return;
    pending[x + side * y] = tile;
    tile = kUnwritten;
  });
}

bool Water_Pass::Copy_Layers() {
  // A run of columns copies in well under a millisecond on a map of 2000.
  constexpr int kRun = 64;
  for (int x0 = 0; x0 <= n_; x0 += kRun) {
    const int x1 = std::min(n_, x0 + kRun - 1);
    Copy_Columns(x0, x1);
    // What a handler changes in the columns copied so far is read again; the rest is copied as it stands.
    if (x1 < n_ && Hand_Back(0, x1) == After::Ended) return false;
  }
  return true;
}

void Water_Pass::Copy_Columns(int from, int to) {
  const std::size_t side = side_;
  const auto first = static_cast<std::size_t>(from);
  const auto last = static_cast<std::size_t>(to) + 1;
  Transpose_Cells(std::as_const(SurfaceWater).Cells().data(), water_col_, side, first, last);
  Transpose_Nonzero(std::as_const(MapItems).Cells().data(), items_col_, side, first, last);
  if (!columns_) return;
  Transpose_Cells(std::as_const(Grass_Map).Cells().data(), grass_copy_, side, first, last);
  Transpose_Tiles(std::as_const(Background_Map).Cells().data(), shown_copy_, side, first, last);
  std::fill(tiles_col_ + first * side, tiles_col_ + last * side, kUnwritten);
}

void Water_Pass::Read_Again(const Grid_Marks& before, const Grid_Marks& after, int from, int to) {
  const auto changed = [&](Watched k) { return !(after[k] == before[k]); };
  const std::size_t side = side_;
  const int x0 = std::clamp(from, 0, n_ + 1);
  const int x1 = std::min(to, n_);
  // Only the stretches of columns a handler reached are read again; the
  // grids are read through their read-only side, so that the stretches stay
  // as the handlers left them until then. Each grid's cells were checked to
  // be as many as the map's: its place alone may have moved.
  if (changed(kWater)) {
    const std::uint8_t* const layer = std::as_const(SurfaceWater).Cells().data();
    std::uint8_t* const copy = water_col_;
    For_Touched_Columns(after[kWater], side, x0, x1,
                        [&](std::size_t x, std::size_t y) { copy[x * side + y] = layer[x + side * y]; });
  }
  if (changed(kElevation)) {
    Ground_Cache& ground = Cached_Ground();
    ground.Refresh(std::as_const(Elevation_Map).Cells().data(), side);
    elevation_ = ground.Columns();
    stand_ = ground.Stand();
  }
  if (changed(kItems)) {
    const std::int32_t* const layer = std::as_const(MapItems).Cells().data();
    std::uint8_t* const copy = items_col_;
    For_Touched_Columns(after[kItems], side, x0, x1, [&](std::size_t x, std::size_t y) {
      copy[x * side + y] = static_cast<std::uint8_t>(layer[x + side * y] != 0);
    });
  }
  if (columns_ && changed(kGrass)) {
    const std::uint8_t* const layer = std::as_const(Grass_Map).Cells().data();
    std::uint8_t* const copy = grass_copy_;
    For_Touched_Columns(after[kGrass], side, x0, x1,
                        [&](std::size_t x, std::size_t y) { copy[x * side + y] = layer[x + side * y]; });
  }
  if (columns_ && changed(kShown)) {
    const std::int16_t* const layer = std::as_const(Background_Map).Cells().data();
    std::int16_t* const copy = shown_copy_;
    For_Touched_Columns(after[kShown], side, x0, x1,
                        [&](std::size_t x, std::size_t y) { copy[x * side + y] = layer[x + side * y]; });
  }
  water_ = SurfaceWater.Cells().data();
  sea_ = 100 + WorldState.WaterLevel;
  hasGround_ = Sim_Layers_In_Use() && GroundWater_Map.Cells().size() == side * side;
  ground_ = hasGround_ ? GroundWater_Map.Cells().data() : nullptr;
  // The writer holds the grids' places and the day it was made on.
  tiles_ = Tile_Writer();
  if (columns_ && tiles_.Fast()) {
    tiles_.Use_Columns({water_col_, elevation_, grass_col_, shown_col_, tiles_col_});
  } else if (columns_) {
    // The tiles from here on go to the pending tiles one update at a time,
    // and the water to its layer; those walked so far are there already.
    columns_ = false;
  }
}

// Which cells are stepped, and how many draws each step takes, is known
// before the walk: a wet cell gives water only to its four neighbours, which
// the walk never steps (the pass steps one colour of a checkerboard), so the
// wetness of the stepped cells, their ground and their ground water stay as
// they were until their own step; a step takes one draw, two above the sea.
// Their tile updates take draws of their own only where a dry cell with a
// level block and no flat variant shown gets its tile: where such a cell
// lies round a wet stepped cell, or an item lies beside one (its one-cell
// step may write an error line), the column pair is walked on the loop's
// thread with the game's draws. The other pairs go in runs to bands of rows,
// one per thread, each walking the run's column pairs over its rows with the
// draws taken beforehand from the game's source for their places in the walk.
// A step reaches two rows above its pair of rows and three below (its water,
// its tiles and the water they read): the bands' borders (Band_Walk) are
// kZone row pairs deep.
bool Water_Pass::Walk_Split(int phase) {
  platform::GameRandom* const game = dynamic_cast<platform::GameRandom*>(&platform::Random());
  constexpr int kZone = 4;  // row pairs at each border of a band
  // Column pairs: a shorter run is walked on the loop's thread (each run
  // costs a start of the split's threads and a fill of its pipeline).
  const int minRun = std::max(8, std::min(64, (n_ / 2 + 1) / 8));
  const int rowPairs = n_ / 2 + 1;  // y = 0, 2, .., n
  const int threads = static_cast<int>(platform::Split_Helpers()) + 1;
  const int most = std::min(threads, rowPairs / (3 * kZone));
  // A band the machine holds back stalls its neighbours at every column pair.
  // On two threads the waits at the borders and the draws taken beforehand
  // cost about what the split saves.
  const int bands = WaterBands > 0 ? std::min(WaterBands, most) : platform::Split_Cores_Spare() && most >= 3 ? most : 1;
  if (game == nullptr || !columns_ || bands < 2) return false;
  // After a look that found most pairs to walk alone, the next few passes
  // walk on the loop's thread without looking: the water changes slowly,
  // and the look costs a good part of what a split saves.
  static int unlooked = 0;
  if (WaterBands == 0 && unlooked > 0) {
    --unlooked;
    return false;
  }

  std::vector<int> columns;  // x of each column pair
  for (int x = phase - 1; x <= n_; x += 2) columns.push_back(x);
  const int pairs = static_cast<int>(columns.size());
  const std::size_t blocks = static_cast<std::size_t>(pairs) * static_cast<std::size_t>(bands);

  // Bands of about as many stepped cells each, and none narrower than three zones.
  std::vector<std::uint32_t> rowWet(static_cast<std::size_t>(rowPairs), 0);
  platform::Split_Range(static_cast<std::size_t>(rowPairs), 16, [&](std::size_t from, std::size_t to) {
    // From the layer, row by row: it still holds the water as the pass found it.
    for (std::size_t q = from; q < to; ++q) {
      std::uint32_t wet = 0;
      for (std::size_t y = 2 * q; y <= std::min(2 * q + 1, side_ - 1); ++y) {
        const std::uint8_t* row = water_ + y * side_;
        const std::size_t odd = (y + static_cast<std::size_t>(phase) + 1) & 1;  // the first stepped x of the row
        for (std::size_t x = odd; x < side_; x += 2) wet += row[x] != 0 ? 1U : 0U;
      }
      rowWet[q] = wet;
    }
  });
  std::uint64_t wetCells = 0;
  for (const std::uint32_t w : rowWet) wetCells += w;
  std::vector<int> first(static_cast<std::size_t>(bands) + 1, rowPairs);
  first[0] = 0;
  {
    std::uint64_t seen = 0;
    int b = 1;
    for (int q = 0; q < rowPairs && b < bands; ++q) {
      seen += rowWet[static_cast<std::size_t>(q)];
      const int low = first[static_cast<std::size_t>(b) - 1] + 3 * kZone;
      const int high = rowPairs - 3 * kZone * (bands - b);
      if ((q + 1 >= low && seen * static_cast<std::uint64_t>(bands) >= wetCells * static_cast<std::uint64_t>(b)) ||
          q + 1 >= high) {
        first[static_cast<std::size_t>(b++)] = std::max(q + 1, low);
      }
    }
  }

  // Each column pair's draws in each band, and whether it must be walked on the loop's thread.
  std::vector<std::uint32_t> draws(blocks, 0);
  std::vector<std::uint8_t> alone(static_cast<std::size_t>(pairs), 0);
  // Whether the step of the wet cell (x, y) might leave it dry: its water
  // is more than the most its step can give away. The neighbours' surfaces
  // stand at least where they stand now (they only gain) and its own only
  // sinks, so no move of the step goes beyond the fall there is now.
  const auto may_dry = [&](int x, int y) {
    const std::size_t c = Col(x, y);
    int out = 0;
    if (elevation_[c] > sea_) {
      if (!hasGround_) return false;  // such a step changes nothing
      out = 1;
    }
    if (x >= 2 && x <= n_ - 3 && y >= 2 && y <= n_ - 3) {
      // The cell and its neighbours have their blocks on the playable map.
      const int b = Height(c);
      for (const std::size_t t : {c - side_, c - 1, c + side_, c + 1}) {
        const int fall = b - Height(t);
        if (fall >= 1) out += fall > 10 ? Nearest_Quarter(fall) : 1;
      }
      return water_col_[c] <= out;
    }
    const int b = Surface_Height(Ground_Of(x, y), x, y);
    static constexpr int kDx[4] = {-1, 0, 1, 0};
    static constexpr int kDy[4] = {0, -1, 0, 1};
    for (int d = 0; d < 4; ++d) {
      const int tx = x + kDx[d];
      const int ty = y + kDy[d];
      if (!Playable(tx) || !Playable(ty)) continue;
      const int fall = b - Surface_Height(Ground_Of(tx, ty), tx, ty);
      if (fall >= 1) out += fall > 10 ? Nearest_Quarter(fall) : 1;
    }
    return water_col_[c] <= out;
  };
  const auto may_draw = [&](int x, int y) {  // a tile update of (x, y) may take a draw
    if (x < 1 || y < 1 || x + 1 > n_ - 1 || y + 1 > n_ - 1) return false;
    const std::size_t c = Col(x, y);
    if ((stand_[c] & Ground_Cache::kFlat) == 0 || grass_col_[c] >= 100 ||
        background::FlatVariantOf(shown_col_[c]) != 0) {
      return false;
    }
    // The cells of the other colour only gain water: one wet now stays wet.
    if (water_col_[c] == 0) return true;
    return ((x + y + phase) & 1) != 0 && may_dry(x, y);
  };
  // By columns, the cells whose tile update may draw or that hold an item
  // (worked out once a cell: a stepped cell is looked at from five steps).
  std::uint8_t* const risky = Column_Scratch(1, side_ * side_);
  const auto step_alone = [&](int x, int y) {
    for (int cx = std::max(x - 1, 0); cx <= std::min(x + 1, n_); ++cx) {
      const std::uint8_t* column = risky + static_cast<std::size_t>(cx) * side_;
      for (int cy = std::max(y - 1, 0); cy <= std::min(y + 1, n_); ++cy) {
        if (column[cy] != 0) return true;
      }
    }
    return false;
  };
  // A wet stepped cell at or below the sea, inside, with no item beside it
  // and no neighbour's surface lower than its own, moves nothing in its step
  // and updates no tile: its own water changes only in its step and its
  // neighbours' only rise.
  const auto sure_still = [&](int x, int y) {
    if (x < 2 || x > n_ - 3 || y < 2 || y > n_ - 3) return false;
    const std::size_t c = Col(x, y);
    if (elevation_[c] > sea_) return false;
    const std::size_t w = c - side_, no = c - 1, e = c + side_, so = c + 1;
    if ((items_[w] | items_[no] | items_[e] | items_[so]) != 0) return false;
    return std::min(std::min(Height(w), Height(no)), std::min(Height(e), Height(so))) >= Height(c);
  };
  const auto step_draws = [&](int x, int y) -> std::uint32_t {
    return elevation_[Col(x, y)] > sea_ ? (hasGround_ ? 2 : 0) : 1;
  };
  // Columns with no level block of low grass showing no flat variant, and
  // no item, leave nothing for step_alone to find in their column pairs.
  std::vector<std::uint8_t> quiet(side_, 0);
  platform::Split_Range(side_, 4, [&](std::size_t from, std::size_t to) {
    for (std::size_t x = from; x < to; ++x) {
      const std::size_t c = x * side_;
      bool found = false;
      for (std::size_t y = 0; y < side_ && !found; ++y) {
        found = items_[c + y] != 0 || ((stand_[c + y] & Ground_Cache::kFlat) != 0 && grass_col_[c + y] < 100 &&
                                       background::FlatVariantOf(shown_col_[c + y]) == 0);
      }
      quiet[x] = found ? 0 : 1;
    }
  });
  platform::Split_Range(side_, 4, [&](std::size_t from, std::size_t to) {
    for (std::size_t x = from; x < to; ++x) {
      std::uint8_t* column = risky + x * side_;
      if (quiet[x] != 0) {
        std::fill(column, column + side_, std::uint8_t{0});
        continue;
      }
      for (std::size_t y = 0; y < side_; ++y) {
        column[y] =
            static_cast<std::uint8_t>(items_[x * side_ + y] != 0 || may_draw(static_cast<int>(x), static_cast<int>(y)));
      }
    }
  });
  const auto quiet_pair = [&](int x) {
    for (int cx = std::max(x - 1, 0); cx <= std::min(x + 2, n_); ++cx) {
      if (quiet[static_cast<std::size_t>(cx)] == 0) return false;
    }
    return true;
  };
  platform::Split_Range(static_cast<std::size_t>(pairs), 4, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const int x = columns[i];
      bool single = false;
      const bool look = !quiet_pair(x);
      for (int b = 0; b < bands; ++b) {
        std::uint32_t count = 0;
        for (int q = first[static_cast<std::size_t>(b)]; q < first[static_cast<std::size_t>(b) + 1]; ++q) {
          const int y = 2 * q;
          if (Wet(x, y)) {
            count += step_draws(x, y);
            single = single || (look && !sure_still(x, y) && step_alone(x, y));
          }
          if (Wet(x + 1, y + 1)) {
            count += step_draws(x + 1, y + 1);
            single = single || (look && !sure_still(x + 1, y + 1) && step_alone(x + 1, y + 1));
          }
        }
        draws[i * static_cast<std::size_t>(bands) + static_cast<std::size_t>(b)] = count;
      }
      alone[i] = single ? 1 : 0;
    }
  });

  // Where most pairs lie by a cell whose tile may draw, the walk stays on the loop's thread.
  {
    int inRuns = 0;
    for (int i = 0, run = 0; i <= pairs; ++i) {
      if (i < pairs && alone[static_cast<std::size_t>(i)] == 0) {
        ++run;
        continue;
      }
      if (run >= minRun) inRuns += run;
      run = 0;
    }
    if (2 * inRuns < pairs) {
      unlooked = 7;
      return false;
    }
  }

  // Where each block's draws start, counted from the start of its run.
  std::vector<std::uint64_t> before(blocks + 1, 0);
  static std::vector<double> taken;  // the draws of a run, kept from pass to pass
  const auto live = [] { return platform::Rnd(); };

  // In the tick a run is cut into shorter ones, each with its own draws,
  // so that the loop may be handed back between them: the draws go column
  // pair by column pair, then band by band, so one run after another takes
  // the draws of one run. About this many draws to a cut run (a few
  // milliseconds of steps; each run costs a start of the split's threads).
  // On a small map, a sixteenth of the pass's draws.
  constexpr std::uint64_t kCutDraws = 65536;
  const bool cut = Tick_Under_Way() && !Tick_Handing_Back();
  const auto pair_draws = [&](int i) {
    std::uint64_t sum = 0;
    for (int b = 0; b < bands; ++b)
      sum += draws[static_cast<std::size_t>(i) * static_cast<std::size_t>(bands) + static_cast<std::size_t>(b)];
    return sum;
  };
  std::uint64_t cutDraws = 0;
  for (int i = 0; cut && i < pairs; ++i) cutDraws += pair_draws(i);
  cutDraws = std::clamp<std::uint64_t>(cutDraws / 16, 1, kCutDraws);
  // After a hand-back that found the grids changed, what was counted
  // beforehand may no longer hold: the rest of the walk goes on the loop's thread.
  const auto hand_back = [&](int i) {
    const int next = i < pairs ? columns[static_cast<std::size_t>(i)] : n_ + 1;
    switch (Hand_Back_Point(next)) {
      case After::Same:
        return false;
      case After::Changed:
        Walk_Live(next);
        return true;
      case After::Ended:
        return true;
    }
    return true;
  };

  int at = 0;
  while (at < pairs) {
    int end = at;
    while (end < pairs && alone[static_cast<std::size_t>(end)] == 0) ++end;
    if (end - at < minRun) {
      // A pair walked with the game's draws, and the short run before the next such pair.
      const int stop = std::max(end, at + 1);
      for (; at < stop; ++at) {
        const int x = columns[static_cast<std::size_t>(at)];
        Step_Pairs(x, 0, rowPairs, live);
        Walked(x, x);
        if (hand_back(at + 1)) return true;
      }
      continue;
    }
    while (at < end) {
      int to = end;
      if (cut) {
        std::uint64_t sum = 0;
        for (to = at; to < end && (to == at || sum < cutDraws); ++to) sum += pair_draws(to);
      }
      const std::size_t base = static_cast<std::size_t>(at) * static_cast<std::size_t>(bands);
      const std::size_t last = static_cast<std::size_t>(to) * static_cast<std::size_t>(bands);
      before[base] = 0;
      for (std::size_t k = base; k < last; ++k) before[k + 1] = before[k] + draws[k];
      const std::uint64_t count = before[last];
      if (taken.size() < count) taken.resize(count);
      platform::Split_Draws(*game, count, [&](std::size_t k, double r) { taken[k] = r; });
      // A band's steps in a column pair take their draws in turn from where the block's start.
      std::vector<const double*> next(static_cast<std::size_t>(bands), nullptr);
      Band_Walk(first, kZone, at, to, [&](std::size_t b, int i, int q0, int q1) {
        // Kept in a register while the steps go (the bands' places share a cache line).
        const double* at_b =
            q0 == first[b] ? taken.data() + before[static_cast<std::size_t>(i) * static_cast<std::size_t>(bands) + b]
                           : next[b];
        Step_Pairs(columns[static_cast<std::size_t>(i)], q0, q1, [&at_b] { return *at_b++; });
        next[b] = at_b;
      });
      Walked(columns[static_cast<std::size_t>(at)], columns[static_cast<std::size_t>(to) - 1]);
      at = to;
      if (hand_back(at)) return true;
    }
  }
  return true;
}

}  // namespace

void Process_Water(std::int16_t phase) {
  if (WaterProcessBusy) return;
  WaterProcessBusy = -1;
  GuardWith([](const std::string&) { return std::string("Error: Process_Water"); },
            [&] {
              const int n = MapSize();
              g_noGroundWater.store(false);
              // Level 0 is the first (n + 1)^2 tiles of the grid (x fastest, then y, then the level).
              const std::size_t surface = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
              // Before a world is made (or while it is being made) the grids are not
              // sized to the map yet: there is no water to move.
              if (n < 0 || Background_Map_Pending.Cells().size() < surface ||
                  std::as_const(SurfaceWater).Cells().size() < surface) {
                return;
              }
              // The tiles the pass gives none end as none. Cleared before any
              // hand-back, so that a pending tile a handler writes meanwhile stays.
              Fill_Tiles(Background_Map_Pending.Cells().first(surface), 0);
              std::span<const std::uint8_t> water = std::as_const(SurfaceWater).Cells();
              // Dry cells are passed over here: most of the map is dry and their step does nothing.
              const auto wet = [&](int x, int y) {
                return x >= 0 && x <= n && y >= 0 && y <= n && water[static_cast<std::size_t>(y) * (n + 1) + x] != 0;
              };
              if (!Water_Pass::Fits(n)) {
                for (int x = phase - 1; x <= n; x += 2) {
                  for (int y = 0; y <= n; y += 2) {
                    if (wet(x, y)) Process_Water_XY(S16(x), S16(y));
                    if (wet(x + 1, y + 1)) Process_Water_XY(S16(x + 1), S16(y + 1));
                  }
                  // These steps read and write the grids themselves: after a
                  // hand-back only the water's place may have moved.
                  if (Tick_Hand_Back()) {
                    water = std::as_const(SurfaceWater).Cells();
                    if (water.size() < surface) return;
                  }
                }
              } else {
                // Column by column: neighbouring cells share water, and each cell has its draws in this order.
                Water_Pass pass;
                if (!pass.Copy_Layers()) return;
                if (!pass.Walk_Split(phase)) pass.Walk_Live(phase - 1);
                if (pass.Ended()) return;
              }
              if (g_noGroundWater.load()) {
                Add_Log(
                    "Process_Water : no ground-water grid without SIMRULES; wet ground above sea level neither seeps "
                    "nor flows");
              }
              // Taken again: a handler run meanwhile may have moved the grids.
              const std::span<const std::int16_t> pending = std::as_const(Background_Map_Pending).Cells();
              const std::span<std::int16_t> shown = Background_Map.Cells();
              if (pending.size() < surface || shown.size() < surface) return;
              Show_Pending_Tiles(pending.first(surface), shown.first(surface));
              modWorld_Send_Map_Change();
            });
  WaterProcessBusy = 0;
}

void Prepare_Water_Pass() {
  const std::size_t side = static_cast<std::size_t>(std::max(MapSize(), 0)) + 1;
  if (std::as_const(Elevation_Map).Cells().size() != side * side) return;
  Cached_Ground().Refresh(std::as_const(Elevation_Map).Cells().data(), side);
}

void Process_Water_XY(std::int16_t x, std::int16_t y) {
  GuardWith([](const std::string&) { return std::string("Error_Process_Water_XY"); },
            [&] {
              const int n = MapSize();
              if (x < 0 || x > n || y < 0 || y > n) return;
              if (SurfaceWater(x, y) == 0) return;
              bool changed = false;
              if (Elevation_Map(x, y) > 100 + WorldState.WaterLevel) {
                if (!Sim_Layers_In_Use()) {
                  g_noGroundWater.store(true);
                  return;
                }
                const float keep = std::min(static_cast<float>(GroundWater_Map(x, y)) / 250.0F + 0.25F, 0.95F);
                const double r = platform::Rnd();
                if (r > keep && GroundWater_Map(x, y) < kGroundWaterFull) {
                  SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) - 1);
                  GroundWater_Map(x, y) = static_cast<std::uint8_t>(GroundWater_Map(x, y) + 1);
                  changed = true;
                }
              }
              static constexpr int kDx[4] = {-1, 0, 1, 0};
              static constexpr int kDy[4] = {0, -1, 0, 1};
              const int s = static_cast<int>(std::floor(platform::Rnd() * 8 + 1));
              for (int i = s; i <= s + 3; ++i) {
                const int d = i % 4;
                if (Equalize_Water(x, y, S16(x + kDx[d]), S16(y + kDy[d]))) changed = true;
              }
              if (changed) Refresh_Around(x, y);
            });
}

bool Equalize_Water(std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy) {
  try {
    if (!Map_Check(dx, dy, 0)) return false;
    if (Wall_On(dx, dy)) return false;
    const int b = Water_Elevation(x, y);
    const int c = Water_Elevation(dx, dy);
    if (c >= b) return false;
    const int d = b - c;
    if (d == 1 && modWorld_Elevation(x, y) == modWorld_Elevation(dx, dy) && Is_Flat(x, y)) return false;
    int amount = d > 10 ? Nearest_Quarter(d) : 1;
    const int source = SurfaceWater(x, y);
    if (amount > source) amount = Nearest_Quarter(source);
    if (source - amount < 0 || SurfaceWater(dx, dy) + amount > kMaxDepth) return false;
    SurfaceWater(x, y) = static_cast<std::uint8_t>(source - amount);
    SurfaceWater(dx, dy) = static_cast<std::uint8_t>(SurfaceWater(dx, dy) + amount);
    return true;
  } catch (...) {
    std::string line = "Error: Equalize_Water dxpos=";
    line.append(std::to_string(dx)).append(" dYpos=").append(std::to_string(dy)).append(" SurfaceWater(d*pos)=");
    try {
      line.append(std::to_string(SurfaceWater(dx, dy)));
    } catch (...) {
    }
    line.append(" : ").append(CurrentErrorDescription());
    LogErrorLine(line);
    return false;
  }
}

std::int16_t Water_Elevation(std::int16_t x, std::int16_t y) {
  return GuardWith([](const std::string&) { return std::string("Error: Water_Elevation"); }, std::int16_t{0},
                   [&]() -> std::int16_t {
                     if (!Map_Check(S16(x + 1), S16(y + 1), 0)) return 0;
                     const int low = std::min({Elevation_Map(x, y), Elevation_Map(x + 1, y),
                                               Elevation_Map(x + 1, y + 1), Elevation_Map(x, y + 1)});
                     return S16(low + (Is_Flat(x, y) ? 0 : 2) + SurfaceWater(x, y));
                   });
}

bool modWorld_Level_Water(std::int16_t level) {
  return Guard("modWorld_Level_Water", false, [&] {
    const int n = MapSize();
    const int a = level + 100;
    const auto sea_depth = [&](int x, int y) { return Elevation_Map(x, y) <= a ? a + 10 - Elevation_Map(x, y) : 0; };
    // The deepest cell decides before anything changes, so a refused level leaves the old sea whole.
    std::vector<int> extra(static_cast<std::size_t>((n + 1) * (n + 1)), 0);
    for (const StreamRecord& s : Streams) {
      if (s.InUse == 0 || !Map_Inside_Grids(s.Xpos, s.Ypos, 0)) continue;
      extra[static_cast<std::size_t>(s.Xpos * (n + 1) + s.Ypos)] += kStreamWater;
    }
    int deepest = 0;
    int dx = 0;
    int dy = 0;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        const int depth = sea_depth(x, y) + extra[static_cast<std::size_t>(x * (n + 1) + y)];
        if (depth > deepest) {
          deepest = depth;
          dx = x;
          dy = y;
        }
      }
    }
    if (deepest > kMaxDepth) {
      Add_Log(std::string("Error_modWorld_Level_Water : sea level ")
                  .append(std::to_string(level))
                  .append(" gives a depth of ")
                  .append(std::to_string(deepest))
                  .append(" at (")
                  .append(std::to_string(dx))
                  .append(", ")
                  .append(std::to_string(dy))
                  .append("), above 255; the water is left as it was"));
      return false;
    }
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        SurfaceWater(x, y) =
            static_cast<std::uint8_t>(sea_depth(x, y) + extra[static_cast<std::size_t>(x * (n + 1) + y)]);
      }
    }
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) modWorld_Update_Background(S16(x), S16(y), 0);
    }
    modWorld_Send_Update(0, 0, 0, -1);
    return true;
  });
}

bool modWorld_Deepen_Ocean() {
  return Guard("modWorld_Deepen_Ocean", false, [&] {
    const int n = MapSize();
    for (int pass = 0; pass < 10; ++pass) {
      for (int x = 0; x <= n; ++x) {
        for (int y = 0; y <= n; ++y) {
          if (SurfaceWater(x, y) == 0) continue;
          std::int16_t step = 1;
          modWorld_Lower(S16(x), S16(y), 5, step, 0, 0);
        }
      }
    }
    return modWorld_Level_Water(WorldState.WaterLevel);
  });
}
