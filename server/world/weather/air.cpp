#include "world/weather/air.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/grid_columns.h"
#include "world/grid_marks.h"
#include "world/tick_hand_back.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"

std::int16_t AirProcessBusy = 0;

namespace {

// The evaporation of the wet cells (y below n) of columns x0 to x1 - 1 on the split's
// threads, when the draws come from the game's own generator: each wet cell
// takes one draw, in column order, and changes only its own water and its
// sector's air, which nothing in the walk reads. So the wet cells before each
// stretch of columns tell where its draws start, a copy of the generator
// jumped there takes them, and the air gains (one at a time, whose order is
// nothing) go to the sectors afterwards. False, with nothing done, where it
// cannot be so.
bool Evaporate_Split(const std::uint8_t* column, std::uint8_t* water, int n, int sx, int sy, int x0, int x1) {
  platform::GameRandom* const game = dynamic_cast<platform::GameRandom*>(&platform::Random());
  if (game == nullptr || platform::Split_Helpers() == 0 || sx < 0 || sy < 0 || AirWater_Map.Dimensions() != 2)
    return false;
  const IndexRange ax = AirWater_Map.Range(1);
  const IndexRange ay = AirWater_Map.Range(2);
  if (ax.First > 0 || ay.First > 0 || ax.Last < Sector_Of(n, sx) || ay.Last < Sector_Of(n, sy)) return false;
  const std::size_t side = static_cast<std::size_t>(n) + 1;
  auto stretches = platform::Split_Stretches(static_cast<std::size_t>(x1 - x0), 16);
  for (auto& [first, last] : stretches) {
    first += static_cast<std::size_t>(x0);
    last += static_cast<std::size_t>(x0);
  }
  std::vector<std::size_t> wet(stretches.size() + 1, 0);
  platform::Split_Work(stretches.size(), [&](std::size_t k) {
    std::size_t count = 0;
    for (std::size_t x = stretches[k].first; x < stretches[k].second; ++x) {
      const std::uint8_t* depths = column + x * side;
      for (int y = 0; y < n; ++y) count += depths[y] != 0;
    }
    wet[k + 1] = count;
  });
  for (std::size_t k = 0; k < stretches.size(); ++k) wet[k + 1] += wet[k];
  const std::size_t sectors = static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(sy + 1);
  std::vector<std::vector<std::uint32_t>> gains(stretches.size());
  const platform::GameRandom start = *game;
  platform::Split_Work(stretches.size(), [&](std::size_t k) {
    std::vector<std::uint32_t>& gain = gains[k];
    gain.assign(sectors, 0);
    platform::GameRandom draws = start;
    draws.Jump(wet[k]);
    for (std::size_t x = stretches[k].first; x < stretches[k].second; ++x) {
      const std::uint8_t* depths = column + x * side;
      for (int y = 0; y < n; ++y) {
        if (depths[y] == 0 || draws.Next() <= 0.95) continue;
        std::uint8_t& cell = water[x + side * static_cast<std::size_t>(y)];
        cell = static_cast<std::uint8_t>(cell - 1);
        ++gain[static_cast<std::size_t>(Sector_Of(static_cast<int>(x), sx)) +
               static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(Sector_Of(y, sy))];
      }
    }
  });
  *game = start;
  game->Jump(wet.back());
  for (const std::vector<std::uint32_t>& gain : gains) {
    for (int j = 0; j <= sy; ++j) {
      for (int i = 0; i <= sx; ++i) {
        for (std::uint32_t k =
                 gain[static_cast<std::size_t>(i) + static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(j)];
             k > 0; --k) {
          AirWater_Map(i, j) = Air_Add(AirWater_Map(i, j), 1);
        }
      }
    }
  }
  return true;
}

}  // namespace

void modWorld_Process_Air() {
  if (!Sim_Layers_In_Use() || AirProcessBusy) return;
  AirProcessBusy = -1;
  Guard("modWorld_Process_Air", [&] {
    const int n = Settings.MAPSIZE;
    const int sx = Settings.Sector_Count.X;
    const int sy = Settings.Sector_Count.Y;
    const std::size_t side = static_cast<std::size_t>(n) + 1;
    if (n < 1 || SurfaceWater.Cells().size() != side * side) RaiseError(ErrorKind::SubscriptOutOfRange);
    // Column by column, as the draws have always gone; each cell is read once,
    // before anything changes it, so a column-major copy read in that order serves.
    std::uint8_t* column = Column_Scratch(0, side * side);
    std::uint8_t* water = SurfaceWater.Cells().data();
    Transpose_Cells(water, column, side);
    // In the tick the columns go in runs, the loop handed back between them;
    // a handler's change to the water ahead is read into the copy first, so
    // each cell is read as it stands when the walk comes to it.
    const int run = Tick_Under_Way() && !Tick_Handing_Back() ? std::max(16, n / 16) : n;
    for (int x0 = 0; x0 < n; x0 += run) {
      const int x1 = std::min(n, x0 + run);
      if (!Evaporate_Split(column, water, n, sx, sy, x0, x1)) {
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t* depths = column + static_cast<std::size_t>(x) * side;
          for (int y = 0; y < n; ++y) {
            if (depths[y] == 0 || platform::Rnd() <= 0.95) continue;
            std::uint8_t& cell = water[static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y)];
            cell = static_cast<std::uint8_t>(cell - 1);
            std::int16_t& air = AirWater_Map(Sector_Of(x, sx), Sector_Of(y, sy));
            air = Air_Add(air, 1);
          }
        }
      }
      if (x1 >= n || !Tick_Hand_Back_Due()) continue;
      const Grid_Mark before = Mark_Of(SurfaceWater);
      Clear_Touched(SurfaceWater);
      Tick_Hand_Back();
      const Grid_Mark after = Mark_Of(SurfaceWater);
      if (after == before) continue;
      if (after.size != before.size) RaiseError(ErrorKind::SubscriptOutOfRange);
      const std::uint8_t* const layer = std::as_const(SurfaceWater).Cells().data();
      For_Touched_Columns(after, side, x1, n,
                          [&](std::size_t x, std::size_t y) { column[x * side + y] = layer[x + side * y]; });
      water = SurfaceWater.Cells().data();
    }
    for (int i = 0; i <= sx; ++i) {
      for (int j = 0; j <= sy; ++j) {
        if (AirRain_Map(i, j) != 0) continue;
        if (platform::Rnd() < (AirWater_Map(i, j) - 8000) / 1000.0) AirRain_Map(i, j) = 1;
      }
    }
  });
  AirProcessBusy = 0;
}
