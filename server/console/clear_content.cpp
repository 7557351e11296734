#include "console/clear_content.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "guilds/land_rights.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/pool_reclaim.h"
#include "modes/tribunal_tasks.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// The live portal tasks by the pool slot of their portal.
std::unordered_map<std::int32_t, std::vector<int>> Portal_Tasks_By_Slot() {
  std::unordered_map<std::int32_t, std::vector<int>> bySlot;
  for (int t = TribunalTasks.Lower(); t <= TribunalTasks.Upper(); ++t) {
    const TribunalTask& task = TribunalTasks.at(t);
    if (task.InUse != 0 && task.Kind == kTaskPortal) bySlot[task.ItemIndex].push_back(t);
  }
  return bySlot;
}

}  // namespace

ClearedContent Clear_Map_Content() {
  ClearedContent done;
  ItemSlotMover mover;
  auto portals = Portal_Tasks_By_Slot();
  // The lowest slot that may be free only rises: the slots this pass frees
  // all lie above the item it is working on.
  std::int32_t free = 1;
  for (std::int32_t a = Items.Upper(); a >= 1; --a) {
    ItemRecord& item = Items.at(a);
    if (item.ItemID < 1) continue;
    if (!Map_Inside_Grids(item.Xpos, item.Ypos, item.Zpos)) {
      item = BlankItem;
      ++done.Removed;
      continue;
    }
    if (modMisc_Is_Land_Unclaimed(item.Xpos, item.Ypos) != 0) {
      std::int32_t& cell = MapItems.at(item.Xpos, item.Ypos, item.Zpos);
      if (cell == a) cell = 0;
      item = BlankItem;
      ++done.Removed;
      continue;
    }
    ++done.Kept;
    while (free < a && Items.at(free).ItemID != 0) ++free;
    if (free >= a) continue;  // no free slot below it: the item stays
    mover.Move(a, free);
    if (!portals.empty()) {
      const auto found = portals.find(a);
      if (found != portals.end()) {
        for (const int t : found->second) TribunalTasks.at(t).ItemIndex = free;
        portals.erase(found);
      }
    }
  }
  std::int32_t highest = Items.Upper();
  while (highest >= 1 && Items.at(highest).ItemID <= 0) --highest;
  if (highest >= 1) Items.Redim(highest + 50, true);
  modWorld_Send_Update(0, 0, 0, -1);
  return done;
}
