/*
 * Grows map items in two models: a plain counter step applied to one record, and a simulated step
 * for a pool index in which a plant can drown, be crowded out, sow a sprout, die at random or
 * drink water before counting up. modItem_Process_Plants drives the simulated step over the pool,
 * deleting plants that died into nothing and re-announcing changed ones. Drinking draws on the
 * ground and surface water layers and adds to 20-by-20 air sectors. A busy flag stops passes from
 * overlapping and tells space reclaiming that slot numbers are being held.
 */
#include "items/plants.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "platform/event_loop.h"
#include "world/view/view_window.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/world_maps.h"

void modItem_Process_Plants() {
  // A pass already running, including one yielding to events below, makes this call return at
  // once; the flag is set only after the check, so this early return leaves it as it was.
  if (ItemPoolState.PlantsBusy != 0) return;
  ItemPoolState.PlantsBusy = -1;
  // Cleared on every path, so a failed pass never blocks the next one.
  struct Done {
    ~Done() { ItemPoolState.PlantsBusy = 0; }
  } done;
  Guard("modItem_Process_Plants", 0, [] {
    // Slot numbers are held across the yields, which is why reclaiming space refuses while
    // PlantsBusy is set.
    for (std::int32_t i = 1; i <= Items.Upper(); ++i) {
      const std::int16_t id = Items.at(i).ItemID;
      if (id != 0 && id >= 0 && id <= ItemDefs.Upper()) {
        const ItemDef& def = ItemDefs.at(id);
        // Any plant class item, or any item with a growth form, takes the simulated step.
        if ((def.Class == ItemClassPlant || def.GrowthItem != 0) && modItem_Process_GrowthItem_Sim(i)) {
          // The record is fetched again after the step, since placing a sprout may grow the pool.
          ItemRecord& it = Items.at(i);
          // A plant that died into a GrowthDeadItem of 0 has ItemID 0; the copy keeps its position
          // so its cell is cleared and updated before the slot is deleted.
          if (it.ItemID < 1) {
            const ItemRecord gone = it;
            std::int32_t quantity = gone.Quantity;
            modItem_Remove_From_Map(i, quantity);
            modItem_Update_Item(i, gone.Xpos, gone.Ypos, gone.Zpos, 0);
            modItem_Del_Item(i, 0);
          } else {
            // A changed item starts its new form with both counters at zero.
            it.ItemGrowth = 0;
            it.DegradeCount = 0;
            modItem_Announce_Item(i, it.Xpos, it.Ypos, it.Zpos, -1, 0);
          }
        }
      }
      // Every 500 slots the loop yields, letting other events run during a long walk of the pool.
      if (i % 500 == 0) platform::Yield_Events();
    }
    modWorld_Send_Update(0, 0, 0, -1);
    return 0;
  });
}

bool modItem_Process_GrowthItem(ItemRecord& item) {
  return Guard("modItem_Process_GrowthItem", false, [&] {
    // Example: SPEEDUPGROWTH 1 without faction rules gives step 2, so a GrowthDelta of 3 is
    // reached on the second call; faction rules add 10, reaching it on the first.
    const std::int32_t step = 1 + Settings.SPEEDUPGROWTH + (Settings.FACTIONRULES != 0 ? 10 : 0);
    item.ItemGrowth = Add16(item.ItemGrowth, step);
    const ItemDef& def = ItemDefs.at(item.ItemID);
    if (item.ItemGrowth < def.GrowthDelta) return false;
    if (def.DynamicCycle == 0) {
      item.ItemID = def.GrowthItem;
      item.ItemGrowth = 0;
      item.Quantity = 1;
      return true;
    }
    // A cycling item waits at its threshold for a one-in-a-hundred hit.
    if (RoundHalfEven(100 * platform::Rnd()) != 50) {
      item.ItemGrowth = def.GrowthDelta;
      return false;
    }
    // Below 0.54 the growth form is chosen, otherwise the cycle form; if the chosen id is 0 the
    // item keeps its id, yet its counter resets and true is returned.
    const std::int16_t next = platform::Rnd() < 0.54 ? def.GrowthItem : def.DynamicCycle;
    if (next != 0) {
      item.ItemID = next;
      item.Quantity = 1;
    }
    item.ItemGrowth = 0;
    return true;
  });
}

namespace {

// Counts plant class items in the 3-by-3 block around and including (x, y), skipping cells off the
// map; each cell names one item, so only that one is checked.
std::int16_t Plants_Around(std::int16_t x, std::int16_t y, std::int16_t z) {
  std::int16_t count = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const auto cx = static_cast<std::int16_t>(x + dx);
      const auto cy = static_cast<std::int16_t>(y + dy);
      if (!Map_Check(cx, cy, z)) continue;
      const std::int32_t n = MapItems.at(cx, cy, z);
      if (n != 0 && ItemDefs.at(Items.at(n).ItemID).Class == ItemClassPlant) ++count;
    }
  }
  return count;
}

// Water drunk by a plant rises into the air of its sector.
void Into_The_Air(std::int16_t x, std::int16_t y, std::int16_t w) {
  // Sectors are 20 cells each way: a plant at (10, 10) adds to sector (0, 0).
  std::int16_t& air = AirWater_Map.at(x / 20, y / 20);
  air = Add16(air, w);
}

}  // namespace

bool modItem_Process_GrowthItem_Sim(std::int32_t Index) {
  return Guard("modItem_Process_GrowthItem_Sim", false, [&] {
    // The pool may grow while a sprout is placed, so the item is looked up by index each time.
    const ItemRecord& start = Items.at(Index);
    const std::int16_t x = start.Xpos, y = start.Ypos, z = start.Zpos;
    const ItemDef& def = ItemDefs.at(start.ItemID);
    // A GrowthDeadItem of 0 makes the item vanish, which the plant pass then deletes.
    const auto dies = [&] {
      Items.at(Index).ItemID = def.GrowthDeadItem;
      return true;
    };

    // Surface water deeper than 1 drowns a surface plant; any plant on level 1 dies outright.
    if (z == 0 && SurfaceWater.at(x, y) > 1) return dies();
    if (z == 1) return dies();

    const std::int16_t crowd = Plants_Around(x, y, z);
    // Example with 9 plants: crowd - 5 is 4, and 4r rounds below 4 unless r is 0.875 or more; with
    // 6 plants death needs 4r to round to 0, so r up to 0.125.
    if (crowd > 5 && RoundHalfEven(4 * platform::Rnd()) < crowd - 5) return dies();

    // The sprout is placed before the death roll, so a plant can sow and die in the same step; r1
    // = 1 and r2 = 0 put the sprout at (x + 3, y - 3).
    if (def.GrowthSproutItem != 0 && 100 * platform::Rnd() < def.GrowthSproutChance) {
      const double r1 = platform::Rnd();
      const double r2 = platform::Rnd();
      modItem_Place_Item(def.GrowthSproutItem, CInt16(x - 3 + 6 * r1), CInt16(y - 3 + 6 * r2), z, 1, 0, 3, -1);
    }

    if (def.GrowthDeathChance != 0 && 100 * platform::Rnd() < def.GrowthDeathChance) return dies();

    const std::int16_t w = def.GrowthWater;
    if (w >= 1) {
      std::uint8_t& ground = GroundWater_Map.at(x, y);
      std::uint8_t& surface = SurfaceWater.at(x, y);
      // Ground water is drunk first, surface water only when the ground lacks w; either way the w
      // drunk rises into the air sector.
      if (ground >= w) {
        Into_The_Air(x, y, w);
        ground = static_cast<std::uint8_t>(ground - w);
      } else if (surface >= w) {
        Into_The_Air(x, y, w);
        surface = static_cast<std::uint8_t>(surface - w);
        // A puddle drunk dry changes how the nine cells around it look, so their backgrounds are
        // recomputed.
        if (surface == 0) {
          for (int cx = x - 1; cx <= x + 1; ++cx) {
            for (int cy = y - 1; cy <= y + 1; ++cy) {
              modWorld_Update_Background(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), z);
            }
          }
        }
      } else {
        // With too little water in both layers the plant takes its dry form, or dies when it has
        // none; a wet form is not taken in this case.
        if (def.GrowthDryItem == 0) return dies();
        Items.at(Index).ItemID = def.GrowthDryItem;
        return true;
      }
      // Drinking with a wet form set ends the step there, before the growth counter.
      if (def.GrowthWetItem != 0) {
        Items.at(Index).ItemID = def.GrowthWetItem;
        return true;
      }
    }

    ItemRecord& item = Items.at(Index);
    // The simulated counter grows by 1 per step, without the plain model's speed-up and faction
    // bonuses.
    item.ItemGrowth = Add16(item.ItemGrowth, 1);
    if (item.ItemGrowth < def.GrowthDelta) return false;
    std::int16_t next = def.GrowthItem;
    // Here a draw of 54 or less picks the cycle form, whereas the plain model picks the growth
    // form below 0.54.
    if (def.DynamicCycle != 0 && 100 * platform::Rnd() <= 54) next = def.DynamicCycle;
    item.ItemID = next;
    item.Quantity = 1;
    return true;
  });
}
