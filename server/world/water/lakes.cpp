#include "world/water/lakes.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "world/water/streams.h"
#include "world/world_maps.h"

CheckedTable<LakeCellRecord> LakeCells(1, 10000);

namespace {

constexpr int kLakeCells = 10000;

// The marks are only ever added from 1 upwards and cleared all together, so
// they are the entries 1..g_marked; the set answers "marked before?" without
// a scan of them all.
int g_marked = 0;
std::unordered_set<std::int32_t> g_seen;

std::int32_t Key(std::int16_t x, std::int16_t y) {
  return static_cast<std::int32_t>(static_cast<std::uint16_t>(x)) << 16 | static_cast<std::uint16_t>(y);
}

}  // namespace

void modWorld_Clear_Lake() {
  Guard("modWorld_Clear_Lake", [] {
    LakeCells.Redim(kLakeCells, false);
    g_marked = 0;
    g_seen.clear();
  });
}

bool modWorld_Add_Lake(std::int16_t x, std::int16_t y) {
  return Guard("modWorld_Add_Lake", false, [&] {
    if (g_seen.count(Key(x, y)) != 0) return false;
    if (g_marked >= LakeCells.Upper()) return false;
    ++g_marked;
    LakeCells(g_marked) = LakeCellRecord{-1, x, y};
    g_seen.insert(Key(x, y));
    return true;
  });
}

void modWorld_Lake_Fill(std::int16_t x, std::int16_t y, std::int16_t level) {
  GuardWith(
      [](const std::string& d) {
        return "Error_modWorld_Lake_Fill : " + std::to_string(CurrentErrorNumber()) + ":" + d;
      },
      [&] {
        // A work list in place of nesting 10,000 deep: a cell is handled when
        // taken and its neighbours go on the list in reverse, so the cells are
        // handled in the order the nesting would take them.
        struct Cell {
          std::int16_t x, y;
        };
        std::vector<Cell> todo{{x, y}};
        while (!todo.empty()) {
          const Cell c = todo.back();
          todo.pop_back();
          if (!Map_Check(c.x, c.y, 0)) continue;
          const std::int16_t e = modWorld_Elevation(c.x, c.y);
          if (e > level) continue;
          if (!modWorld_Add_Lake(c.x, c.y)) continue;
          if (const std::int32_t item = MapItems(c.x, c.y, 0); item != 0) {
            modItem_Update_Item(item, c.x, c.y, 0, 0);
            modItem_Del_Item(item, 0);
          }
          for (int n = 1; n <= level - e + 1; ++n) {
            if (SurfaceWater(c.x, c.y) >= 5 * n) break;
            modWorld_Add_Stream(c.x, c.y, 0);
          }
          const auto x0 = c.x;
          const auto y0 = c.y;
          todo.push_back({x0, static_cast<std::int16_t>(y0 - 1)});
          todo.push_back({x0, static_cast<std::int16_t>(y0 + 1)});
          todo.push_back({static_cast<std::int16_t>(x0 - 1), y0});
          todo.push_back({static_cast<std::int16_t>(x0 + 1), y0});
        }
      });
}
