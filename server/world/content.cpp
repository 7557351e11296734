/*
 * Scatters content items over the surface when the world is filled. Both add functions first grow
 * the item pool once, then visit block corners every five cells on both axes, skipping land plots.
 * The plain version rolls per corner for an earth cluster or a forest cluster and then adds rare
 * plants and logs stats. The terrain version rolls against each terrain type's content chance and
 * picks from its weighted item list. A shared stage number tracks progress for the error text, and
 * a cluster stops when an item cannot be created.
 */
#include "world/content.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "guilds/land_plots.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "items/pool_stats.h"
#include "platform/random.h"
#include "world/world_maps.h"

namespace {

constexpr int kBlock = 5;

double R() { return platform::Rnd(); }
// Rounds halves to the even neighbour.
int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }
int Floor(double v) { return static_cast<int>(std::floor(v)); }

bool Content(std::int16_t id) { return modWorld_Is_ContentItem(id) != 0; }
bool Plot(int x, int y) { return modMisc_Is_Land_Plot(S16(x), S16(y), 0) != 0; }
bool Inside(int x, int y) { return Map_Check(S16(x), S16(y), 0) != 0; }
bool Free_And_Dry(int x, int y) { return SurfaceWater(x, y) == 0 && MapItems(x, y, 0) == 0; }

// Makes the item and lays it on the surface; false when it could not be made.
bool Place(std::int16_t id, int x, int y) {
  const std::int32_t index = modItem_Create_Item(id, -1);
  if (index == 0) return false;
  // Creation alone decides the result; the add's own result is not checked.
  modItem_Add_Item(index, S16(x), S16(y), 0);
  return true;
}

// Grows the pool once for everything the scan may make, so the many single
// creations never grow it one step at a time.
void Reserve_Pool() {
  const double mapSize = Settings.MAPSIZE;
  // a is the block count: with MAPSIZE 1000, a = 40000, b = 100000 and c = 80000. Each rare item
  // adds MAPSIZE² * Rarity / 1000000 to b, and n = b + c + 5000 = 185000 without rare items.
  const int a = Nearest(std::pow(mapSize / kBlock, 2));
  std::int64_t b = Nearest(a * 2.5);
  const int c = Nearest(a * 2.0);
  if (EarthRarityTotal > 0) {
    for (const std::int16_t id : RareEarthItems) {
      b = static_cast<std::int64_t>(RoundHalfEven(mapSize * mapSize * (ItemDefs(id).Rarity / 1000000.0) + b));
    }
  }
  const std::int32_t n = Add32(b + c, 5000);
  // The pool grows by n, and only when its top is below n.
  if (Items.Upper() < n) Items.Redim(Items.Upper() + n, true);
  Add_Log("ItemContent~" + std::to_string(n));
}

// The blocks' corners, x outer, skipping PLOT corners.
template <class F>
void For_Each_Corner(F&& block) {
  // Corners start at 0 and include MAPSIZE when it is a multiple of 5.
  for (int x0 = 0; x0 <= Settings.MAPSIZE; x0 += kBlock) {
    for (int y0 = 0; y0 <= Settings.MAPSIZE; y0 += kBlock) {
      if (Plot(x0, y0)) continue;
      block(x0, y0);
    }
  }
}

std::int16_t Earth_Pick() {
  const double u = static_cast<double>(EarthItems.size()) - 1;
  const auto pick = [&] { return EarthItems.at(static_cast<std::size_t>(Floor(R() * u))); };
  std::int16_t id = pick();
  // Up to 10 repicks while the item is not content or has a nonzero rarity. After that, any
  // content item is kept, even a rare one, and anything else gives 0.
  for (int again = 0; again < 10 && !(Content(id) && ItemDefs(id).Rarity == 0); ++again) id = pick();
  return Content(id) ? id : std::int16_t{0};
}

std::int16_t Forest_Pick() {
  const double n = static_cast<double>(ForestItems.size());
  std::int16_t id = 0;
  for (int pick = 0; pick < 10; ++pick) {
    id = ForestItems.at(static_cast<std::size_t>(Floor(R() * n)));
    if (Content(id)) return id;
  }
  return 0;
}

// Floor(R() * 20) - 10 gives offsets from -10 upward around the corner.
int Forest_Offset(double scale, int half) { return Floor(R() * scale) - half; }

void Earth_Cluster(int x0, int y0, int& stage) {
  stage = 2;
  const std::int16_t id = Earth_Pick();
  stage = 3;
  // k lies between 1 and 6 and the loop makes k + 1 tries, each within two cells of the corner.
  const int k = Nearest(R() * 5 + 1);
  for (int t = 0; t <= k; ++t) {
    const int x = x0 + Floor(R() * 5) - 2;
    const int y = y0 + Floor(R() * 5) - 2;
    if (!Inside(x, y) || Plot(x, y)) continue;
    // Only about half of the tries place anything.
    if (R() > 0.5 && Free_And_Dry(x, y) && !Place(id, x, y)) return;
  }
}

void Forest_Cluster(int x0, int y0, int& stage) {
  stage = 4;
  const std::int16_t id = Forest_Pick();
  stage = 5;
  for (int t = 0; t <= 100; ++t) {
    int x = 0, y = 0;
    // The second test draws afresh, so the shares are 0.2 wide, 0.8 * 0.6 = 0.48 middle, and 0.32
    // narrow. Forest tries check map, water and occupancy but not plots.
    if (R() > 0.8) {
      x = x0 + Forest_Offset(20, 10);
      y = y0 + Forest_Offset(20, 10);
    } else if (R() > 0.4) {
      x = x0 + Forest_Offset(15, 7);
      y = y0 + Forest_Offset(15, 7);
    } else {
      x = x0 + Forest_Offset(10, 5);
      y = y0 + Forest_Offset(10, 5);
    }
    if (Inside(x, y) && Free_And_Dry(x, y) && !Place(id, x, y)) return;
  }
}

void Terrain_Cluster(int x0, int y0, int& stage) {
  stage = 1;
  const int t = Terrain_Map(x0, y0);
  const int roll = Nearest(R() * 100);
  // A terrain value of 0 or less has no content; otherwise the roll of 0..100 must fall below the
  // type's ContentChance.
  if (t <= 0 || roll >= Settings.TerrainTypes.at(static_cast<std::size_t>(t)).ContentChance) return;
  stage = 2;
  const std::int16_t e = modWorld_Get_Terrain_Item(S16(t));
  std::int16_t id = 0, amount = 0, spread = 0;
  if (e > 0) {
    const TerrainItemList& list = TerrainItemLists.at(t);
    id = list.ItemID(e);
    amount = list.MaxCopies(e);
    spread = list.Spread(e);
  }
  stage = 22;
  const int k = Nearest(R() * amount + 1);
  for (int n = 0; n <= k; ++n) {
    // Spread reaches only forward: from x0 to x0 + spread - 1 on each axis.
    const int x = x0 + Floor(spread * R());
    const int y = y0 + Floor(spread * R());
    // Stage 3 marks a placement in progress and stage 22 the time between placements.
    stage = 3;
    if (Inside(x, y) && !Plot(x, y) && Free_And_Dry(x, y) && !Place(id, x, y)) return;
    stage = 22;
  }
}

// One rare item: clusters of 20 to 40 tries around dry centres off PLOT land
// until the count passes the target; false when the land ran out first.
bool Rare_Clusters(std::int16_t id) {
  const double mapSize = Settings.MAPSIZE;
  // Example: MAPSIZE 500 with Rarity 40 gives a target of 10.
  const int target = CInt16(mapSize * mapSize * (ItemDefs(id).Rarity / 1000000.0));
  int draws = 0;
  const auto centre = [&](int& x, int& y) {
    ++draws;
    // Centres stay 10 cells clear of each map edge.
    x = Nearest(R() * (mapSize - 20) + 10);
    y = Nearest(R() * (mapSize - 20) + 10);
  };
  // placed counts planned tries, not items made, so an item can end with fewer than target copies.
  for (int placed = 0; placed <= target;) {
    int x = 0, y = 0;
    centre(x, y);
    // Up to 11 redraws away from water; every draw counts toward the limit for this item.
    for (int again = 0; again < 11 && SurfaceWater(x, y) > 0; ++again) centre(x, y);
    if (Plot(x, y) || SurfaceWater(x, y) > 0) {
      if (draws >= kRarePlantDrawLimit) return false;
      continue;
    }
    // Between 20 and 40 tries per cluster, within five cells of the centre.
    const int n = Nearest(R() * 20 + 20);
    placed += n;
    for (int j = 0; j < n; ++j) {
      int x2 = Nearest(R() * 10 + x - 5);
      int y2 = Nearest(R() * 10 + y - 5);
      // Only occupancy is tested here, with up to 6 redraws.
      for (int again = 0; again < 6 && MapItems(x2, y2, 0) != 0; ++again) {
        x2 = Nearest(R() * 10 + x - 5);
        y2 = Nearest(R() * 10 + y - 5);
      }
      if (MapItems(x2, y2, 0) == 0) Place(id, x2, y2);
    }
  }
  return true;
}

}  // namespace

std::int16_t modWorld_Is_ContentItem(std::int16_t id) {
  return Guard<std::int16_t>("modWorld_Is_ContentItem", 0, [&]() -> std::int16_t {
    const std::vector<std::int16_t>& list = Settings.ContentItems;
    // Entries start at index 1. An empty list, or a 0 at its head, makes every item content;
    // otherwise only listed ids are content. -1 means content, and Guard falls back to 0 on error.
    if (list.size() < 2 || list[1] == 0) return -1;
    for (std::size_t i = 1; i < list.size(); ++i) {
      if (list[i] == id) return -1;
    }
    return 0;
  });
}

void modWorld_Add_Content() {
  int stage = 0;
  GuardWith(
      [&](const std::string& d) { return "Error_modWorld_Add_Content : " + d + " : stage= " + std::to_string(stage); },
      [&] {
        Reserve_Pool();
        For_Each_Corner([&](int x0, int y0) {
          stage = 1;
          // Rolls below 50 make an earth cluster, 99 and 100 a forest cluster, and everything
          // between makes nothing.
          const int roll = Nearest(R() * 100);
          if (roll < 50) Earth_Cluster(x0, y0, stage);
          else if (roll >= 99) Forest_Cluster(x0, y0, stage);
        });
        modWorld_Add_Rare_Plants();
        modItem_Stats(-1);
      });
}

void modWorld_Add_Content_Terrain() {
  int stage = 0;
  GuardWith(
      [&](const std::string& d) {
        return "Error_modWorld_Add_Content_Terrain : " + d + " : stage= " + std::to_string(stage);
      },
      [&] {
        Reserve_Pool();
        For_Each_Corner([&](int x0, int y0) { Terrain_Cluster(x0, y0, stage); });
      });
}

void modWorld_Add_Rare_Plants() {
  Guard("modWorld_Add_Rare_Plants", [] {
    if (EarthRarityTotal <= 0) return;
    for (const std::int16_t id : RareEarthItems) {
      if (!Content(id)) continue;
      if (!Rare_Clusters(id)) {
        Add_Log("Warning: modWorld_Add_Rare_Plants found no land for item " + std::to_string(id) + " after " +
                std::to_string(kRarePlantDrawLimit) + " draws");
      }
    }
  });
}

std::int16_t modWorld_Get_Terrain_Item(std::int16_t terrain) {
  std::int16_t result = 0;
  Guard("modWorld_Get_Terrain_Item", [&] {
    // Weighted pick: with weights 3 and 5 and w = 4, 4 - 3 = 1 and then 1 - 5 = -4 gives entry 2,
    // while w = 0 gives entry 1. Falling through the whole list leaves 0.
    int w = Nearest(R() * TerrainItemWeights.at(terrain));
    const TerrainItemList& list = TerrainItemLists.at(terrain);
    for (int i = 1; i <= list.Count; ++i) {
      w -= list.Weight(i);
      if (w <= 0) {
        result = S16(i);
        return;
      }
    }
  });
  return result;
}
