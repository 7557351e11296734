/*
 * Whole-stream tools built on the single-cell calls of streams.h. A walk lays stream cells along
 * falling ground, a removal spreads through joined stream cells using a work list, and a bounded
 * recursive fill waters low dry cells. Each one checks the player's land rights through
 * May_Change.
 */
#include "world/water/stream_walks.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "world/view/view_window.h"
#include "world/water/streams.h"
#include "world/world_maps.h"

namespace {

// At most 100 cells per walk.
constexpr int kWalkSteps = 100;
// Removal stops this many steps from its start, so cells 100 steps away survive.
constexpr int kDestroyDepth = 100;
// The fill stops at this depth, so it reaches 9 cells from its start.
constexpr int kFillDepth = 10;


const ItemDef* Item_On(int x, int y) {
  const std::int32_t index = MapItems(x, y, 0);
  if (index == 0) return nullptr;
  return &ItemDefs(Items(index).ItemID);
}

// A slot of 0 or below skips the land test; the removal passes -1 for its spreading steps.
bool May_Change(std::int16_t player, int x, int y) {
  return player <= 0 || modMisc_Super_Admin_Land(player, S16(x), S16(y)) != 0;
}

}  // namespace

void modWorld_Create_Full_Stream(std::int16_t x, std::int16_t y, std::int16_t& direction, std::int16_t player) {
  Guard("modWorld_Create_Full_Stream", [&] {
    int cx = x;
    int cy = y;
    // A given direction holds for two cells before the first re-decision; a drawn one re-decides
    // at once.
    int run = 2;
    if (direction == 0) {
      // (floor(draw x 4) + 1) x 2 gives 2, 4, 6 or 8; a draw of 0.6 gives 6.
      direction = S16((static_cast<int>(std::floor(platform::Rnd() * 4)) + 1) * 2);
      run = 0;
    }
    std::int16_t prev = direction;
    // The lowest elevation met so far; the walk never enters a cell above it.
    std::int16_t lowest = modWorld_Elevation(S16(cx), S16(cy));
    for (int step = 1; step <= kWalkSteps; ++step) {
      if (run <= 0) {
        // A new run of 2 to 5 cells.
        run = static_cast<int>(RoundHalfEven(platform::Rnd() * 3 + 2));
        const std::int16_t slope = modWorld_Slope_Direction(S16(cx), S16(cy));
        if (slope != 0) {
          direction = slope;
        } else {
          // r runs from 0 to 99: 1 to 20 turns one way, 21 to 40 the other, 41 to 60 takes prev,
          // and 0 or 61 to 99 keep the direction (0.99 gives 99).
          const int r = static_cast<int>(std::floor(platform::Rnd() * 100));
          const bool upDown = direction == 2 || direction == 8;
          const bool sideways = direction == 4 || direction == 6;
          if (upDown || sideways) {
            if (r >= 1 && r <= 20) {
              direction = upDown ? 4 : 2;
            } else if (r >= 21 && r <= 40) {
              direction = upDown ? 6 : 8;
            } else if (r >= 41 && r <= 60) {
              // prev holds the direction from before any dead-end turn on the last step, so this
              // undoes that turn.
              direction = prev;
            }
          }
        }
      }
      prev = direction;
      // The land test comes before the cell is laid, so a refused start lays nothing.
      if (!May_Change(player, cx, cy)) break;
      modWorld_Add_Stream(S16(cx), S16(cy), 0);
      --run;
      const int px = cx;
      const int py = cy;
      // Keypad directions: 2 is y + 1, 4 is x - 1, 6 is x + 1, 8 is y - 1.
      switch (direction) {
        case 2: ++cy; break;
        case 4: --cx; break;
        case 6: ++cx; break;
        case 8: --cy; break;
        default:
          // The walk stays on the cell it just watered, so the water check below ends it after one
          // cell.
          Add_Log("Warning_modWorld_Create_Full_Stream : Direction = " + std::to_string(direction));
          break;
      }
      if (!Map_Check(S16(cx), S16(cy), 0)) break;
      if (SurfaceWater(cx, cy) != 0) break;
      const std::int16_t e = modWorld_Elevation(S16(cx), S16(cy));
      const ItemDef* item = Item_On(cx, cy);
      // A wall or rising ground sends the walk back to the previous cell to ask for a new
      // direction; 0 means a dead end.
      if ((item && item->Class == ItemClassWall) || e > lowest) {
        cx = px;
        cy = py;
        direction = modWorld_Get_New_Stream_Direction(S16(cx), S16(cy), lowest);
        if (direction == 0) break;
      } else if (e < lowest) {
        lowest = e;
        // Falling ground forces a new decision on the next step, so the slope can take over.
        run = 0;
      }
    }
    // Resends every playing connection's window once, after the whole walk.
    modWorld_Send_Update(0, 0, 0, -1);
  });
}

void modWorld_Destroy_Full_Stream(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t player) {
  Guard("modWorld_Destroy_Full_Stream", [&] {
    // A work list in place of the nesting the removal would need (up to 100
    // deep, nine ways each): a cell is handled when taken, and its neighbours
    // go on the list in reverse, so the cells are handled in the same order.
    struct Visit {
      int x, y, count;
      std::int16_t player;
    };
    std::vector<Visit> todo{{x, y, count, player}};
    while (!todo.empty()) {
      const Visit v = todo.back();
      todo.pop_back();
      if (!Map_Check(S16(v.x), S16(v.y), 0)) continue;
      // Neighbours are pushed with player -1, so only the first cell meets the land test.
      if (!May_Change(v.player, v.x, v.y)) continue;
      // count rises by 1 per step from 0: a cell 99 steps away is still removed, one 100 away is
      // not.
      if (SurfaceWater(v.x, v.y) == 0 || v.count >= kDestroyDepth) continue;
      // Only cells that held a stream spread further, so other water stops the removal.
      if (!modWorld_Stream_Delete(S16(v.x), S16(v.y), 0)) continue;
      // All nine offsets, the cell itself included, are pushed from +1 down to -1, so the -1
      // offsets are taken first.
      for (int dx = 1; dx >= -1; --dx) {
        for (int dy = 1; dy >= -1; --dy) todo.push_back({v.x + dx, v.y + dy, v.count + 1, -1});
      }
    }
  });
}

void modWorld_Stream_Fill(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t depth, std::int16_t player) {
  Guard("modWorld_Stream_Fill", [&] {
    // Dry cells only, so a cell filled earlier is not filled again when a later branch reaches it.
    if (depth >= kFillDepth || !Map_Check(x, y, 0) || !May_Change(player, x, y) || SurfaceWater(x, y) != 0) return;
    const ItemDef* item = Item_On(x, y);
    if (item && item->BlockMovement != 0) return;
    const std::int16_t e = modWorld_Elevation(x, y);
    if (e > level) return;
    // Adds level - measure + 1 streams: 3 when the level is 202 on a measure of 200.
    for (int n = 0; n < level - e + 1; ++n) modWorld_Add_Stream(x, y, 0);
    // Nine steps deep at most, so plain nesting is safe here.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) modWorld_Stream_Fill(S16(x + dx), S16(y + dy), level, S16(depth + 1), player);
    }
  });
}
