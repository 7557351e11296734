#include "world/weather/ground_water.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/grid_columns.h"
#include "world/grid_marks.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/tile_writer.h"
#include "world/tick_hand_back.h"
#include "world/view/view_window.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t GroundWaterProcessBusy = 0;
int GroundWaterBands = 0;

namespace {

constexpr int kSpring = 5;

// The ground water of the pass, each cell stepped as
// modWorld_Process_Ground_Water_XY steps it, with the same draws in the same
// order. Nothing the pass calls reads the ground water, so the pass works on
// column-major copies of it and of the ground (x * side + y), in the order it
// walks them, and puts the ground water back at the end.
//
// In the tick the walk hands the loop back between column pairs (see
// Hand_Back_Point): the ground water of the columns walked since the last
// hand-back goes back to its layer first, so the handlers see it as the walk
// has left it, and what they change in the ground water or the ground is
// read again before the walk goes on.
class Ground_Water_Pass {
 public:
  Ground_Water_Pass()
      : n_(Settings.MAPSIZE),
        side_(static_cast<std::size_t>(n_) + 1),
        water_(SurfaceWater.Cells().data()),
        sea_(100 + WorldState.WaterLevel) {
    ground_ = Column_Scratch(0, side_ * side_);
    std::uint8_t* elevation = Column_Scratch(1, side_ * side_);
    elevation_ = elevation;
    Transpose_Cells(GroundWater_Map.Cells().data(), ground_, side_);
    Transpose_Cells(Elevation_Map.Cells().data(), elevation, side_);
  }
  ~Ground_Water_Pass() {
    if (ended_) return;
    if (handedBack_) {
      Bring_Back();
      return;
    }
    Transpose_Cells(ground_, GroundWater_Map.Cells().data(), side_);
  }
  Ground_Water_Pass(const Ground_Water_Pass&) = delete;
  Ground_Water_Pass& operator=(const Ground_Water_Pass&) = delete;

  // False when some grid the cell steps read is not sized to the map; the pass then steps the cells one by one.
  static bool Fits(int n) {
    const std::size_t cells = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
    return n >= 2 && GroundWater_Map.Cells().size() == cells && SurfaceWater.Cells().size() == cells &&
           Elevation_Map.Cells().size() == cells;
  }

  // Step on (x, y) and (x + 1, y + 1) for y from y on by twos while
  // y + 1 <= last, both cells with their four neighbours on the playable map
  // (x from 2, x + 1 and last up to n - 2, y from 2), leaving y where it
  // stopped; true when a spring fed the surface.
  bool Inner_Pairs(int x, int& y, int last) {
    Game_Draws draws;
    return Inner_Run(x, y, last, draws);
  }

  // Inner_Pairs with the draws from draws. Each cell of the two columns
  // takes shares from up to three steps in a row ((x, y + 1) from the steps
  // of (x, y), (x + 1, y + 1) and (x, y + 2)): through memory each step
  // would wait for the last one's store, so such a cell's water goes from
  // step to step in a register and is stored once it is done with. Which
  // neighbours take a share depends on levels that lie scattered over the
  // map: each exchange is worked out as a 0 or a 1, instead of a branch that
  // is mispredicted half the time.
  template <class Draws>
  bool Inner_Run(int x, int& y, int last, Draws& draws) {
    if (y + 1 > last) return false;
    std::uint8_t* const mid = ground_ + Col(x, 0);
    std::uint8_t* const next = mid + side_;
    std::uint8_t* const left = mid - side_;
    std::uint8_t* const right = next + side_;
    const std::uint8_t* const height = elevation_ + Col(x, 0);
    int above = mid[y - 1];  // (x, y - 1), above the first cell
    int beside = next[y];    // (x + 1, y), beside it
    bool changed = false;
    for (; y + 1 <= last; y += 2) {
      // (x, y): west, east, north, south.
      int own = mid[y];
      int gives = own > 5;
      const auto share = [&](int o) {
        const int t = gives & (o - 5 < own) & (o < kGroundWaterFull);
        own -= t;
        return o + t;
      };
      left[y] = static_cast<std::uint8_t>(share(left[y]));
      beside = share(beside);
      above = share(above);
      int below = share(mid[y + 1]);
      if (draws.Evaporates() && own > 1) {
        own -= 1;
        draws.Evaporate(x, y);
      }
      bool wells = draws.Wells();
      mid[y - 1] = static_cast<std::uint8_t>(above);
      mid[y] = static_cast<std::uint8_t>(own);
      if (wells && own >= 10 && height[y] <= sea_ && Spring(x, y, mid[y])) changed = true;
      // (x + 1, y + 1): west is (x, y + 1), north (x + 1, y).
      own = next[y + 1];
      gives = own > 5;
      below = share(below);
      right[y + 1] = static_cast<std::uint8_t>(share(right[y + 1]));
      beside = share(beside);
      const int after = share(next[y + 2]);
      if (draws.Evaporates() && own > 1) {
        own -= 1;
        draws.Evaporate(x + 1, y + 1);
      }
      wells = draws.Wells();
      next[y] = static_cast<std::uint8_t>(beside);
      next[y + 1] = static_cast<std::uint8_t>(own);
      if (wells && own >= 10 && height[side_ + static_cast<std::size_t>(y) + 1] <= sea_ &&
          Spring(x + 1, y + 1, next[y + 1])) {
        changed = true;
      }
      // The next pair's north and east.
      above = below;
      beside = after;
    }
    mid[y - 1] = static_cast<std::uint8_t>(above);
    next[y] = static_cast<std::uint8_t>(beside);
    return changed;
  }

  // The rarer ends of a step, kept out of the walk.
  static void Evaporate(int x, int y) {
    std::int16_t& air = AirWater_Map(Sector_Of(x, Settings.Sector_Count.X), Sector_Of(y, Settings.Sector_Count.Y));
    air = Air_Add(air, 1);
  }
  bool Spring(int x, int y, std::uint8_t& own) {
    std::uint8_t& water = water_[static_cast<std::size_t>(x) + side_ * static_cast<std::size_t>(y)];
    if (water + kSpring > 255) return false;
    own = static_cast<std::uint8_t>(own - kSpring);
    water = static_cast<std::uint8_t>(water + kSpring);
    tiles_.Update_Water(x, y);
    return true;
  }

  bool Step(int x, int y) {
    Game_Draws draws;
    return Step(x, y, draws);
  }
  template <class Draws>
  bool Step(int x, int y, Draws& draws) {
    if (x < 0 || x >= n_ || y < 0 || y >= n_) return false;
    const std::size_t c = Col(x, y);
    std::uint8_t& own = ground_[c];
    if (own > 5) {
      static constexpr int kDx[4] = {-1, 1, 0, 0};
      static constexpr int kDy[4] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + kDx[k];
        const int ny = y + kDy[k];
        if (nx < 1 || nx > n_ - 1 || ny < 1 || ny > n_ - 1) continue;
        std::uint8_t& other = ground_[Col(nx, ny)];
        if (other - 5 < own && other < kGroundWaterFull) {
          own = static_cast<std::uint8_t>(own - 1);
          other = static_cast<std::uint8_t>(other + 1);
        }
      }
    }
    if (draws.Evaporates() && own > 1) {
      own = static_cast<std::uint8_t>(own - 1);
      draws.Evaporate(x, y);
    }
    if (draws.Wells() && elevation_[c] <= sea_ && own >= 10) return Spring(x, y, own);
    return false;
  }

  // The walk of phase's cells on the split's threads, when the draws come
  // from the game's own generator; false (nothing done) where it cannot be.
  bool Walk_Split(int phase, bool& changed);

  // The walk of phase's cells on the loop's thread with the game's draws,
  // column pair by column pair, handing the loop back between them.
  void Walk_Live(int phase, bool& changed);

  // Between column pairs, the next pair at column next: where the tick has
  // held the loop for its slice, brings the ground water walked so far back
  // to its layer, lets the loop run what fell due (before, whatever the walk
  // keeps aside, such as evaporation owed to the air, is settled) and reads
  // again what a handler changed. False where a grid changed its shape
  // meanwhile: the pass ends there, its results so far in the layer.
  template <class Settle>
  bool Hand_Back_Point(int next, Settle&& settle);

  // The column pairs from x0 to x1 were stepped: their steps changed the
  // ground water of columns x0 - 1 to x1 + 2 at most.
  void Walked(int x0, int x1) {
    dirtyFrom_ = std::min(dirtyFrom_, x0 - 1);
    dirtyTo_ = std::max(dirtyTo_, x1 + 2);
  }

 private:
  // The ground water of the columns walked since the last hand-back, from the copy to its layer.
  void Bring_Back() {
    const int from = std::max(dirtyFrom_, 0);
    const int to = std::min(dirtyTo_, n_);
    dirtyFrom_ = kNone;
    dirtyTo_ = -1;
    std::uint8_t* const layer = GroundWater_Map.Cells().data();
    const std::uint8_t* const copy = ground_;
    const std::size_t side = side_;
    For_Columns(side, from, to, [&](std::size_t x, std::size_t y) { layer[x + side * y] = copy[x * side + y]; });
  }

  // The grids the walk keeps copies of (the ground water, the ground) and
  // those it writes where they lie (the surface water; the tiles go through
  // the writer).
  enum Watched { kGround, kElevation, kWater, kWatched };
  using Grid_Marks = std::array<Grid_Mark, kWatched>;
  static Grid_Marks Marks_Now() { return {Mark_Of(GroundWater_Map), Mark_Of(Elevation_Map), Mark_Of(SurfaceWater)}; }

  // The draws of a cell step straight from the game's source, and its
  // evaporation straight to the air.
  struct Game_Draws {
    static bool Evaporates() { return platform::Rnd() > 0.95; }
    static bool Wells() { return platform::Rnd() > 0.75; }
    static void Evaporate(int x, int y) { Ground_Water_Pass::Evaporate(x, y); }
  };

  std::size_t Col(int x, int y) const { return static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y); }

  int n_;
  std::size_t side_;
  std::uint8_t* water_;
  int sea_;
  std::uint8_t* ground_ = nullptr;     // by columns
  std::uint8_t* elevation_ = nullptr;  // by columns
  static constexpr int kNone = 1 << 30;
  int dirtyFrom_ = kNone;  // the columns changed since the last hand-back (none while after dirtyTo_)
  int dirtyTo_ = -1;
  bool handedBack_ = false;
  bool ended_ = false;
  Tile_Writer tiles_;
};

template <class Settle>
bool Ground_Water_Pass::Hand_Back_Point(int next, Settle&& settle) {
  if (!Tick_Hand_Back_Due()) return true;
  settle();
  Bring_Back();
  handedBack_ = true;
  const Grid_Marks before = Marks_Now();
  Clear_Touched(GroundWater_Map, Elevation_Map);
  Tick_Hand_Back();
  const Grid_Marks after = Marks_Now();
  if (after == before) return true;
  for (int k = 0; k < kWatched; ++k) {
    if (after[k].size != before[k].size) {
      ended_ = true;
      return false;
    }
  }
  // The walk never looks behind column next - 1 again; what a handler
  // changed from there on (in the stretches of columns it reached) is read
  // into the copies. The draws the walk takes do not hang on the grids, so
  // the walk goes on as it was.
  const std::size_t side = side_;
  const int from = std::clamp(next - 1, 0, n_ + 1);
  if (!(after[kGround] == before[kGround])) {
    const std::uint8_t* const layer = std::as_const(GroundWater_Map).Cells().data();
    std::uint8_t* const copy = ground_;
    For_Touched_Columns(after[kGround], side, from, n_,
                        [&](std::size_t x, std::size_t y) { copy[x * side + y] = layer[x + side * y]; });
  }
  if (!(after[kElevation] == before[kElevation])) {
    const std::uint8_t* const layer = std::as_const(Elevation_Map).Cells().data();
    std::uint8_t* const copy = elevation_;
    For_Touched_Columns(after[kElevation], side, from, n_,
                        [&](std::size_t x, std::size_t y) { copy[x * side + y] = layer[x + side * y]; });
  }
  // The writer and the walk hold the layers' places and the sea's level.
  water_ = SurfaceWater.Cells().data();
  sea_ = 100 + WorldState.WaterLevel;
  tiles_ = Tile_Writer();
  return true;
}

// Every step takes exactly two draws (evaporation, then a spring), whatever
// the ground holds, and the steps of a cell pair (x, y), (x + 1, y + 1) reach
// no further than one cell round them: so which draws a cell takes is known
// before the walk, and cells three rows apart never meet. The walk then goes
// to bands of rows, one per thread, each walking all the column pairs in the
// usual order over its rows, with the draws' outcomes worked out beforehand
// from copies of the generator jumped to each stretch's place. Where two
// bands meet, the lower band's last two pairs of rows of column pair i wait
// until the upper band's first two of column pair i - 1 are done, and the
// upper band's first two wait for the lower band's last two of column pair i:
// every cell near a border sees its neighbours exactly as the one-thread walk
// leaves them. Evaporation goes to the air after the walk (a sector's air
// only ever gains one at a time, so the order of those gains is nothing).
bool Ground_Water_Pass::Walk_Split(int phase, bool& changed) {
  platform::GameRandom* const game = dynamic_cast<platform::GameRandom*>(&platform::Random());
  const std::size_t threads = platform::Split_Helpers() + 1;
  const int pairs = n_ / 2 + 1;  // y = 0, 2, .., n
  constexpr int kZone = 2;       // pairs of rows at each border of a band
  // A band the machine holds back stalls its neighbours at every column
  // pair: on a machine without cores to spare one band walks (its draws'
  // outcomes still worked out on the split).
  const int most = std::min(static_cast<int>(threads), pairs / (3 * kZone));
  const int bands = GroundWaterBands > 0 ? std::min(GroundWaterBands, most) : platform::Split_Cores_Spare() ? most : 1;
  if (game == nullptr || bands < 1 || pairs < 3 * kZone || !tiles_.Fast()) return false;
  const int sx = Settings.Sector_Count.X;
  const int sy = Settings.Sector_Count.Y;
  // Every cell's sector must lie in the air's grid, or the one-thread walk
  // meets the error its line reports.
  if (AirWater_Map.Dimensions() != 2 || sx < 0 || sy < 0) return false;
  const IndexRange ax = AirWater_Map.Range(1);
  const IndexRange ay = AirWater_Map.Range(2);
  if (ax.First > 0 || ay.First > 0 || ax.Last < Sector_Of(n_, sx) || ay.Last < Sector_Of(n_, sy)) return false;

  // The column pairs, and how many cells step (x and y below n) before each.
  std::vector<int> columns;
  for (int x = phase - 1; x <= n_; x += 2) {
    if (x >= 0) columns.push_back(x);
  }
  const int iterations = static_cast<int>(columns.size());
  const auto first_cells = [&](int x, int q) {  // stepping cells in the pairs before q of column pair x
    return (x < n_ ? std::min(q, (n_ + 1) / 2) : 0) + (x + 1 < n_ ? std::min(q, n_ / 2) : 0);
  };
  std::vector<std::size_t> before(static_cast<std::size_t>(iterations) + 1, 0);
  for (int i = 0; i < iterations; ++i) {
    before[static_cast<std::size_t>(i) + 1] =
        before[static_cast<std::size_t>(i)] +
        static_cast<std::size_t>(first_cells(columns[static_cast<std::size_t>(i)], pairs));
  }
  const std::size_t stepping = before.back();

  // Each stepping cell's two outcomes, in walk order: bit 0 evaporates, bit 1 wells.
  // (A scratch block the pass does not use otherwise: at most one byte a cell.)
  std::uint8_t* const outcomes = Column_Scratch(2, stepping);
  const platform::GameRandom start = *game;
  platform::Split_Range(stepping, 4096, [&](std::size_t first, std::size_t last) {
    platform::GameRandom draws = start;
    draws.Jump(2 * static_cast<std::uint64_t>(first));
    for (std::size_t k = first; k < last; ++k) {
      const bool evaporates = draws.Next() > 0.95;
      const bool wells = draws.Next() > 0.75;
      outcomes[k] = static_cast<std::uint8_t>(evaporates | wells << 1);
    }
  });

  // The walk's draws are taken: a handler run at a hand-back draws the ones after them.
  *game = start;
  game->Jump(2 * static_cast<std::uint64_t>(stepping));

  const std::size_t sectors = static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(sy + 1);
  struct Band {
    int first = 0, last = 0;                     // pairs first..last - 1
    std::atomic<int> topDone{0}, bottomDone{0};  // column pairs whose first / last kZone pairs are done
    std::vector<std::uint32_t> evaporated;       // by sector, x fastest
    bool changed = false;
  };
  std::vector<Band> band(static_cast<std::size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    band[static_cast<std::size_t>(b)].first = pairs * b / bands;
    band[static_cast<std::size_t>(b)].last = pairs * (b + 1) / bands;
    band[static_cast<std::size_t>(b)].evaporated.assign(sectors, 0);
  }

  // The evaporation owed to the air so far, there (a sector's air only ever
  // gains one at a time, so the order of those gains is nothing).
  const auto settle = [&] {
    for (Band& b : band) {
      changed = changed || b.changed;
      for (int j = 0; j <= sy; ++j) {
        for (int i = 0; i <= sx; ++i) {
          std::uint32_t& owed = b.evaporated[static_cast<std::size_t>(i) +
                                             static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(j)];
          for (; owed > 0; --owed) AirWater_Map(i, j) = Air_Add(AirWater_Map(i, j), 1);
        }
      }
    }
  };

  // In the tick the walk goes in runs of column pairs, each on the split's
  // threads, and may hand the loop back between them: about this many cells
  // to a run (a millisecond or two of steps), and on a small map a
  // sixteenth of the pairs.
  constexpr std::size_t kRunCells = 65536;
  int run = iterations;
  if (Tick_Under_Way() && !Tick_Handing_Back()) {
    const int byCells = static_cast<int>(kRunCells / side_);
    run = std::clamp(byCells, 1, std::max(1, (iterations + 15) / 16));
  }
  for (int i0 = 0; i0 < iterations; i0 += run) {
    const int i1 = std::min(iterations, i0 + run);
    platform::Split_Work(static_cast<std::size_t>(bands), [&](std::size_t b) {
      Band& me = band[b];
      // The draws of this band's cells, read from the outcomes by their place in the walk.
      struct Known_Draws {
        const std::uint8_t* at;
        std::uint32_t* evaporated;
        int sx, sy;
        bool Evaporates() { return (*at & 1) != 0; }
        bool Wells() { return (*at++ & 2) != 0; }
        void Evaporate(int x, int y) {
          ++evaporated[static_cast<std::size_t>(Sector_Of(x, sx)) +
                       static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(Sector_Of(y, sy))];
        }
      };
      Known_Draws draws{nullptr, me.evaporated.data(), sx, sy};
      for (int i = i0; i < i1; ++i) {
        const int x = columns[static_cast<std::size_t>(i)];
        const bool inside = x >= 2 && x + 1 <= n_ - 2;
        const auto pairs_of = [&](int from, int to) {
          draws.at = outcomes + before[static_cast<std::size_t>(i)] + static_cast<std::size_t>(first_cells(x, from));
          for (int q = from; q < to; ++q) {
            const int y = 2 * q;
            if (inside && y >= 2 && y + 1 <= n_ - 2) {
              // The pairs from here to the band's part's end or the map's inner edge, in one run.
              int at = y;
              if (Inner_Run(x, at, std::min(2 * to - 1, n_ - 2), draws)) me.changed = true;
              q = at / 2 - 1;
              continue;
            }
            const bool a = Step(x, y, draws);
            const bool c = Step(x + 1, y + 1, draws);
            me.changed = me.changed || a || c;
          }
        };
        if (b > 0) platform::Split_Wait(band[b - 1].bottomDone, i + 1);
        pairs_of(me.first, me.first + kZone);
        me.topDone.store(i + 1, std::memory_order_release);
        pairs_of(me.first + kZone, me.last - kZone);
        if (b + 1 < band.size()) platform::Split_Wait(band[b + 1].topDone, i);
        pairs_of(me.last - kZone, me.last);
        me.bottomDone.store(i + 1, std::memory_order_release);
      }
    });
    Walked(columns[static_cast<std::size_t>(i0)], columns[static_cast<std::size_t>(i1) - 1]);
    const int next = i1 < iterations ? columns[static_cast<std::size_t>(i1)] : n_ + 1;
    if (i1 < iterations && !Hand_Back_Point(next, settle)) return true;
  }
  settle();
  return true;
}

void Ground_Water_Pass::Walk_Live(int phase, bool& changed) {
  for (int x = phase - 1; x <= n_; x += 2) {
    if (x < 0) continue;
    int y = 0;
    if (x >= 2 && x + 1 <= n_ - 2) {
      // Both columns inside: their cells from y = 2 on, while both cells' neighbours lie on the map.
      for (; y < 2; y += 2) {
        const bool a = Step(x, y);
        const bool b = Step(x + 1, y + 1);
        changed = changed || a || b;
      }
      changed = Inner_Pairs(x, y, n_ - 2) || changed;
    }
    for (; y <= n_; y += 2) {
      const bool a = Step(x, y);
      const bool b = Step(x + 1, y + 1);
      changed = changed || a || b;
    }
    Walked(x, x);
    if (x + 2 <= n_ && !Hand_Back_Point(x + 2, [] {})) return;
  }
}

}  // namespace

void modWorld_Process_Ground_Water(std::int16_t phase) {
  if (!Sim_Layers_In_Use() || GroundWaterProcessBusy) return;
  GroundWaterProcessBusy = -1;
  int x = 0;
  int y = 0;
  GuardWith(
      [&](const std::string&) {
        return std::string("Error_modWorld_Process_Ground_Water i=")
            .append(std::to_string(x))
            .append(" j = ")
            .append(std::to_string(y));
      },
      [&] {
        const int n = Settings.MAPSIZE;
        bool changed = false;
        if (!Ground_Water_Pass::Fits(n)) {
          for (x = phase - 1; x <= n; x += 2) {
            if (x < 0) continue;  // with phase 0 the first column pair is skipped
            for (y = 0; y <= n; y += 2) {
              const bool a = modWorld_Process_Ground_Water_XY(S16(x), S16(y));
              const bool b = modWorld_Process_Ground_Water_XY(S16(x + 1), S16(y + 1));
              changed = changed || a || b;
            }
            Tick_Hand_Back();  // the steps read and write the grids themselves
          }
        } else {
          // Column by column: neighbouring cells share water, and each cell has its draws in this order.
          Ground_Water_Pass pass;
          // On the split's threads where it can; else here, column pair by column pair.
          if (!pass.Walk_Split(phase, changed)) pass.Walk_Live(phase, changed);
        }
        if (changed) modWorld_Send_Update(0, 0, 0, -1);
      });
  GroundWaterProcessBusy = 0;
}

bool modWorld_Process_Ground_Water_XY(std::int16_t x, std::int16_t y) {
  int stage = 0;
  return GuardWith(
      [&](const std::string& d) {
        return std::string("Error_modWorld_Process_Ground_Water_XY : ")
            .append(d)
            .append(" : stage = ")
            .append(std::to_string(stage));
      },
      false,
      [&]() -> bool {
        const int n = Settings.MAPSIZE;
        if (x < 0 || x >= n || y < 0 || y >= n) return false;
        std::uint8_t& own = GroundWater_Map(x, y);
        if (own > 5) {
          static constexpr int kDx[4] = {-1, 1, 0, 0};
          static constexpr int kDy[4] = {0, 0, -1, 1};
          for (int k = 0; k < 4; ++k) {
            stage = 10 * (k + 1);
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            if (!Map_Check(S16(nx), S16(ny), 0)) continue;
            std::uint8_t& other = GroundWater_Map(nx, ny);
            if (other - 5 < own && other < kGroundWaterFull) {
              own = static_cast<std::uint8_t>(own - 1);
              other = static_cast<std::uint8_t>(other + 1);
            }
          }
          stage = 50;
        }
        stage = 100;
        if (platform::Rnd() > 0.95 && own > 1) {
          own = static_cast<std::uint8_t>(own - 1);
          std::int16_t& air =
              AirWater_Map(Sector_Of(x, Settings.Sector_Count.X), Sector_Of(y, Settings.Sector_Count.Y));
          air = Air_Add(air, 1);
        }
        stage = 200;
        if (platform::Rnd() > 0.75 && Elevation_Map(x, y) <= 100 + WorldState.WaterLevel && own >= 10 &&
            SurfaceWater(x, y) + kSpring <= 255) {
          own = static_cast<std::uint8_t>(own - kSpring);
          SurfaceWater(x, y) = static_cast<std::uint8_t>(SurfaceWater(x, y) + kSpring);
          Update_Water_Background_Map(x, y);
          return true;
        }
        return false;
      });
}
