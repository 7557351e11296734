#include "world/weather/ground_water.h"

#include <cstddef>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/grid_columns.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/tile_writer.h"
#include "world/view/view_window.h"
#include "world/weather/sector_cells.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t GroundWaterProcessBusy = 0;

namespace {

constexpr int kSpring = 5;


// The ground water of the pass, each cell stepped as
// modWorld_Process_Ground_Water_XY steps it, with the same draws in the same
// order. Nothing the pass calls reads the ground water, so the pass works on
// column-major copies of it and of the ground (x * side + y), in the order it
// walks them, and puts the ground water back at the end.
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
  ~Ground_Water_Pass() { Transpose_Cells(ground_, GroundWater_Map.Cells().data(), side_); }
  Ground_Water_Pass(const Ground_Water_Pass&) = delete;
  Ground_Water_Pass& operator=(const Ground_Water_Pass&) = delete;

  // False when some grid the cell steps read is not sized to the map; the pass then steps the cells one by one.
  static bool Fits(int n) {
    const std::size_t cells = static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1);
    return n >= 2 && GroundWater_Map.Cells().size() == cells && SurfaceWater.Cells().size() == cells &&
           Elevation_Map.Cells().size() == cells;
  }

  // As Step on a cell whose four neighbours all lie on the playable map (x
  // and y from 2 to n - 2). Which neighbours take a share depends on levels
  // that lie scattered over the map: each exchange is worked out as a 0 or a
  // 1 and always stored, instead of a branch that is mispredicted half the time.
  bool Inner_Step(int x, int y) {
    const std::size_t c = Col(x, y);
    std::uint8_t* const cell = ground_ + c;
    int own = *cell;
    const int gives = own > 5;
    const auto share = [&](std::uint8_t* other) {
      const int o = *other;
      const int t = gives & (o - 5 < own) & (o < kGroundWaterFull);
      own -= t;
      *other = static_cast<std::uint8_t>(o + t);
    };
    share(cell - side_);
    share(cell + side_);
    share(cell - 1);
    share(cell + 1);
    const bool evaporates = platform::Rnd() > 0.95;
    if (evaporates && own > 1) {
      own -= 1;
      Evaporate(x, y);
    }
    const bool wells = platform::Rnd() > 0.75;
    *cell = static_cast<std::uint8_t>(own);
    if (!wells || own < 10 || elevation_[c] > sea_) return false;
    return Spring(x, y, *cell);
  }

  // Inner_Step on (x, y) and (x + 1, y + 1) for y from y on by twos while
  // y + 1 <= last, leaving y where it stopped; true when a spring fed the surface.
  bool Inner_Pairs(int x, int& y, int last) {
    bool changed = false;
    for (; y + 1 <= last; y += 2) {
      const bool a = Inner_Step(x, y);
      const bool b = Inner_Step(x + 1, y + 1);
      changed = changed || a || b;
    }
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
    if (platform::Rnd() > 0.95 && own > 1) {
      own = static_cast<std::uint8_t>(own - 1);
      Evaporate(x, y);
    }
    if (platform::Rnd() > 0.75 && elevation_[c] <= sea_ && own >= 10) return Spring(x, y, own);
    return false;
  }

 private:
  std::size_t Col(int x, int y) const { return static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y); }

  int n_;
  std::size_t side_;
  std::uint8_t* water_;
  int sea_;
  std::uint8_t* ground_ = nullptr;           // by columns
  const std::uint8_t* elevation_ = nullptr;  // by columns
  Tile_Writer tiles_;
};

}  // namespace

void modWorld_Process_Ground_Water(std::int16_t phase) {
  if (!Sim_Layers_In_Use() || GroundWaterProcessBusy) return;
  GroundWaterProcessBusy = -1;
  int x = 0;
  int y = 0;
  GuardWith(
      [&](const std::string&) {
        return std::string("Error_modWorld_Process_Ground_Water i=").append(std::to_string(x)).append(" j = ").append(std::to_string(y));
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
          }
        } else {
          // Column by column: neighbouring cells share water, and each cell has its draws in this order.
          Ground_Water_Pass pass;
          for (x = phase - 1; x <= n; x += 2) {
            if (x < 0) continue;
            y = 0;
            if (x >= 2 && x + 1 <= n - 2) {
              // Both columns inside: their cells from y = 2 on, while both cells' neighbours lie on the map.
              for (; y < 2; y += 2) {
                const bool a = pass.Step(x, y);
                const bool b = pass.Step(x + 1, y + 1);
                changed = changed || a || b;
              }
              changed = pass.Inner_Pairs(x, y, n - 2) || changed;
            }
            for (; y <= n; y += 2) {
              const bool a = pass.Step(x, y);
              const bool b = pass.Step(x + 1, y + 1);
              changed = changed || a || b;
            }
          }
        }
        if (changed) modWorld_Send_Update(0, 0, 0, -1);
      });
  GroundWaterProcessBusy = 0;
}

bool modWorld_Process_Ground_Water_XY(std::int16_t x, std::int16_t y) {
  int stage = 0;
  return GuardWith(
      [&](const std::string& d) {
        return std::string("Error_modWorld_Process_Ground_Water_XY : ").append(d).append(" : stage = ").append(std::to_string(stage));
      },
      false, [&]() -> bool {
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
          std::int16_t& air = AirWater_Map(Sector_Of(x, Settings.Sector_Count.X), Sector_Of(y, Settings.Sector_Count.Y));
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
