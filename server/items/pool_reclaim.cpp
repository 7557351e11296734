#include "items/pool_reclaim.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

void Reply(std::int16_t index, const std::string& text) {
  if (index >= 1) Send_V_Text(index, text, kTextOrange, 0);
}

bool In_Range(const IndexRange& r, int v) { return v >= r.First && v <= r.Last; }

// Items lying on the underground level where the rock was never dug out are
// buried: a cave-in has filled their cell. The level is walked row by row
// through the grid's own storage (x runs fastest), since nearly every cell is
// empty and a checked look-up of each of the millions would dominate.
void Destroy_Buried_Items() {
  if (Settings.CAVEINITEMDESTROY == 0) return;
  constexpr int kUnder = 1;
  const IndexRange xs = MapItems.Range(1);
  const IndexRange ys = MapItems.Range(2);
  const IndexRange zs = MapItems.Range(3);
  const int firstX = std::max(0, xs.First);
  const int firstY = std::max(0, ys.First);
  const int lastX = std::min<int>(Settings.MAPSIZE, xs.Last);
  const int lastY = std::min<int>(Settings.MAPSIZE, ys.Last);
  if (firstX > lastX || firstY > lastY) return;
  MapItems.at(firstX, firstY, kUnder);  // raises when the grid has no underground level
  const std::size_t nx = static_cast<std::size_t>(xs.Count());
  const std::size_t ny = static_cast<std::size_t>(ys.Count());
  const std::size_t level = static_cast<std::size_t>(kUnder - zs.First) * nx * ny;
  const std::span<const std::int32_t> cells = std::as_const(MapItems).Cells();
  for (int y = firstY; y <= lastY; ++y) {
    const std::size_t row = level + static_cast<std::size_t>(y - ys.First) * nx;
    for (int x = firstX; x <= lastX; ++x) {
      const std::int32_t k = cells[row + static_cast<std::size_t>(x - xs.First)];
      if (k != 0 && Grass_Map.at(x, y, kUnder) == 0) modItem_Del_Item(k, 0);
    }
  }
}

// Moves every item into the lowest free slots. The lowest free slot only ever
// rises, since the slots the moves free all lie above it.
void Compact() {
  ItemSlotMover mover;
  std::int32_t k = 1;
  for (std::int32_t a = Items.Upper(); a >= 1; --a) {
    if (Items.at(a).ItemID == 0) continue;
    while (k < a && Items.at(k).ItemID != 0) ++k;
    if (k >= a) break;  // every slot below a is in use: nothing further down can move either
    mover.Move(a, k);
  }
}

std::int32_t Free_Slots() {
  std::int32_t free = 0;
  for (std::int32_t i = 1; i <= Items.Upper(); ++i) free += Items.at(i).ItemID == 0 ? 1 : 0;
  return free;
}

}  // namespace

ItemSlotMover::ItemSlotMover() : xs_(MapItems.Range(1)), ys_(MapItems.Range(2)), zs_(MapItems.Range(3)) {
  for (std::size_t e = 0; e < Events.size(); ++e) {
    const EventRecord& ev = Events[e];
    if (ev.InUse != 0 && ev.EventType == Item_Fast_Process) events_[ev.LongData].push_back(e);
  }
}

void ItemSlotMover::Move(std::int32_t from, std::int32_t to) {
  ItemRecord& moved = Items.at(to);
  moved = Items.at(from);
  Items.at(from) = BlankItem;
  // Only a cell that still names the old slot is the moved item's; an item
  // off the map keeps a stale position that names someone else's cell.
  if (In_Range(xs_, moved.Xpos) && In_Range(ys_, moved.Ypos) && In_Range(zs_, moved.Zpos)) {
    std::int32_t& cell = MapItems.at(moved.Xpos, moved.Ypos, moved.Zpos);
    if (cell == from) cell = to;
  }
  if (!events_.empty()) {
    const auto found = events_.find(from);
    if (found != events_.end()) {
      for (const std::size_t e : found->second) Events[e].LongData = to;
      events_.erase(found);
    }
  }
}

void modItem_Reclaim_Space(std::int16_t index) {
  // The passes hold slot numbers across their steps; moving items under them
  // would make them act on the wrong item.
  if (ItemPoolState.ItemsBusy != 0 || ItemPoolState.PlantsBusy != 0) {
    Add_Log("Note_modItem_Reclaim_Space : refused, an item pass is running");
    Guard("modItem_Reclaim_Space", [&] { Reply(index, "Reclaim_Space : an item pass is running, try again later"); });
    return;
  }
  Guard("modItem_Reclaim_Space", [&] {
    const std::int32_t before = Items.Upper();
    Destroy_Buried_Items();
    Compact();
    const std::int32_t free = Free_Slots();
    if (free > Settings.MAPSIZE) Items.Redim(Items.Upper() - free + Settings.MAPSIZE, true);
    modWorld_Send_Update(0, 0, 0, -1);
    const std::string counts = std::string("Before= ")
                                   .append(std::to_string(before))
                                   .append("  Free=")
                                   .append(std::to_string(free))
                                   .append("  After=")
                                   .append(std::to_string(Items.Upper()));
    Add_Log(std::string("Note_modItem_Reclaim_Space : ").append(counts));
    Reply(index, std::string("Reclaim_Space : ").append(counts));
  });
}
