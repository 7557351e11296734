/*
 * Runs volcanoes and lava flows held in two tables of VolcanoRecord, Volcanoes and LavaFlows,
 * where an entry is free when InUse is 0. Each volcano pass starts a new flow on every live
 * volcano's cell through modWorld_Add_Lava, then ages the volcano. Each lava pass either moves a
 * living flow one cell with Run_Flow or, once its Life reaches 0, cools it with Cool_Flow. Flows
 * count one another through modWorld_Is_Lava_There, so flows moved earlier in a pass change the
 * count that later flows see.
 */
#include "world/volcanoes.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/path_directions.h"
#include "platform/random.h"
#include "world/stores/nature_stores.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr int kVolcanoGrowth = 5;
constexpr int kLavaGrowth = 50;
// First of the four monster numbers a cooling flow may spawn; Cool_Flow adds 0 to 3 to it.
constexpr std::int16_t kFirstLavaMonster = 767;

std::int16_t Nearest(double v) { return CInt16(v); }

// The lowest free entry; a full table grows by step and the first new entry is taken.
int Free_Entry(CheckedTable<VolcanoRecord>& table, int step) {
  // Scans from the lowest index, so a freed entry is reused before any higher one.
  for (int i = table.Lower(); i <= table.Upper(); ++i) {
    if (table.at(i).InUse == 0) return i;
  }
  // Redim keeps the old entries (second argument true), so the old Upper + 1 is the first free
  // entry: a full table of 5 grows to 10 and returns 6.
  const int first = table.Upper() + 1;
  table.Redim(table.Upper() + step, true);
  return first;
}

void Set_Surface(int x, int y, std::uint8_t value) {
  Grass_Map(x, y, 0) = value;
  modWorld_Update_Background(S16(x), S16(y), 0);
  modWorld_Send_Update(S16(x), S16(y), 0, 0);
}

// Forces fire onto the cell; true when it took the place of another item.
bool Burn(int x, int y) {
  const std::int32_t before = MapItems(x, y, 0);
  // Fire over fire is not counted, so a flow running into burning cells adds nothing to the toll.
  const bool replaces = before != 0 && Items(before).ItemID != FireItemID;
  const std::int16_t level = 0, forced = -1, radius = 1, stack = -1;
  modItem_Place_Item(FireItemID, S16(x), S16(y), level, std::int32_t{1}, forced, radius, stack);
  return replaces;
}

// Moves the flow one cell when it can; returns the items it destroyed.
int Run_Flow(VolcanoRecord& flow, int others) {
  const int x = flow.Xpos;
  const int y = flow.Ypos;
  // A lone flow (others 0) may only go strictly downhill. Each other flow on the cell lets it
  // climb one level more: three flows on a cell of 100 reach up to 101.
  const int limit = Elevation_Map(x, y) + others;
  // The loop tries nine consecutive PathDirections entries from this start, stopping at the first
  // cell on the map below the limit; a draw of 5/8 gives 6, east first.
  const int start = Nearest(platform::Rnd() * 8 + 1);
  int tx = 0;
  int ty = 0;
  bool found = false;
  for (int k = start; k <= start + 8 && !found; ++k) {
    const PathOffset d = PathDirections[static_cast<std::size_t>(k - 1)];
    tx = x + d.dx;
    ty = y + d.dy;
    found = Map_Check(S16(tx), S16(ty), 0) != 0 && Elevation_Map(tx, ty) < limit;
  }
  // A flow with nowhere to go stays and leaves its cell as lava; the caller still ages it.
  if (!found) return 0;
  int destroyed = 0;
  // Only the last flow on a cell hardens it, so a shared cell keeps its lava until the last flow
  // leaves. Only then does a draw above 0.8 set fire there.
  if (others == 0) {
    Set_Surface(x, y, kCooledLavaSurface);
    if (platform::Rnd() > 0.8) destroyed += Burn(x, y);
  }
  flow.Xpos = S16(tx);
  flow.Ypos = S16(ty);
  // Skips the surface rewrite, background rebuild and update when the cell is already lava.
  if (Grass_Map(tx, ty, 0) != kLavaSurface) Set_Surface(tx, ty, kLavaSurface);
  const std::int32_t item = MapItems(tx, ty, 0);
  if (item > 0) {
    const std::int16_t id = Items(item).ItemID;
    // Burnt-out fire remains are deleted rather than burnt again; fire already there is left
    // alone.
    if (id == ItemDefs(FireItemID).DegradeItem) {
      modItem_Delete_From_Map(S16(tx), S16(ty), 0);
    } else if (id != FireItemID) {
      destroyed += Burn(tx, ty);
    }
  }
  return destroyed;
}

// Frees the entry, hardens the cell and raises its ground by a step of 1 (100 becomes 101 in the
// tests).
void Cool_Flow(VolcanoRecord& flow) {
  const std::int16_t x = flow.Xpos;
  const std::int16_t y = flow.Ypos;
  flow.InUse = 0;
  Grass_Map(x, y, 0) = kCooledLavaSurface;
  std::int16_t step = 1;
  modWorld_Raise(x, y, 1, step, -1);
  // Below 0.1, a second draw picks the kind: 0.6 gives 767 + floor(2.4) = 769.
  if (platform::Rnd() < 0.1) {
    const auto monster = S16(kFirstLavaMonster + static_cast<int>(std::floor(platform::Rnd() * 4)));
    modMonster_Add_Spawn(monster, x, y, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);
  }
}

}  // namespace

void modWorld_Add_Volcano(std::int16_t x, std::int16_t y, std::int16_t life) {
  Guard("modWorld_Add_Volcano", [&] {
    VolcanoRecord& v = Volcanoes.at(Free_Entry(Volcanoes, kVolcanoGrowth));
    v.InUse = -1;
    v.Xpos = x;
    v.Ypos = y;
    v.Life = life;
  });
}

void modWorld_Process_Volcano() {
  Guard("modWorld_Process_Volcano", [] {
    for (int i = Volcanoes.Lower(); i <= Volcanoes.Upper(); ++i) {
      if (Volcanoes.at(i).InUse == 0) continue;
      // Lava comes before ageing, so a volcano of life 1 still starts one flow on the pass that
      // frees it.
      modWorld_Add_Lava(Volcanoes.at(i).Xpos, Volcanoes.at(i).Ypos);
      VolcanoRecord& v = Volcanoes.at(i);
      v.Life = S16(v.Life - 1);
      if (v.Life < 1) v.InUse = 0;
    }
  });
}

void modWorld_Add_Lava(std::int16_t x, std::int16_t y) {
  Guard("modWorld_Add_Lava", [&] {
    VolcanoRecord& flow = LavaFlows.at(Free_Entry(LavaFlows, kLavaGrowth));
    flow.InUse = -1;
    flow.Xpos = x;
    flow.Ypos = y;
    // A draw of 0.5 gives a life of 25.
    flow.Life = Nearest(platform::Rnd() * 10 + 20);
    // The new flow is always recorded; only the surface write and update are skipped on a cell
    // that is already lava.
    if (Grass_Map(x, y, 0) == kLavaSurface) return;
    Set_Surface(x, y, kLavaSurface);
  });
}

std::int16_t modWorld_Is_Lava_There(std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modWorld_Is_Lava_There", 0, [&]() -> std::int16_t {
    int n = 0;
    for (int i = LavaFlows.Lower(); i <= LavaFlows.Upper(); ++i) {
      const VolcanoRecord& flow = LavaFlows.at(i);
      // The caller's own flow is counted too, so a cell holding a live flow gives at least 1.
      n += flow.InUse != 0 && flow.Xpos == x && flow.Ypos == y;
    }
    return S16(n);
  });
}

void modWorld_Process_Lava() {
  int destroyed = 0;
  Guard("modWorld_Process_Lava", [&] {
    for (int i = LavaFlows.Lower(); i <= LavaFlows.Upper(); ++i) {
      VolcanoRecord& flow = LavaFlows.at(i);
      if (flow.InUse == 0) continue;
      // Minus the flow itself, counted afresh after earlier flows of this pass have already moved.
      const int others = modWorld_Is_Lava_There(flow.Xpos, flow.Ypos) - 1;
      // A flow of life 3 moves on three passes and cools on the fourth, the one that finds it at
      // 0.
      if (flow.Life > 0) {
        destroyed += Run_Flow(flow, others);
        flow.Life = S16(flow.Life - 1);
      } else {
        Cool_Flow(flow);
      }
    }
  });
  // Lava burning what it meets is a rule of the world; the log keeps its toll.
  if (destroyed > 0) Add_Log("Lava destroyed " + std::to_string(destroyed) + " item(s)");
}
