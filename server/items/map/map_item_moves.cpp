/*
 * Keeps MapItems and each item's own position in step. Add links an item into an empty cell; Move
 * shifts it within its own level and may destroy a destroyable occupant; Remove either takes a
 * whole stack off its cell or splits a part off as a new item with no cell. Leave_Cell is where an
 * old cell is released, and it acts only when that cell still names the item. Add and Remove catch
 * and log their own errors, while Move goes through Guard; Add and Move return -1 on success and 0
 * otherwise.
 */
#include "items/map/map_item_moves.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "world/world_maps.h"

namespace {

// A cell is cleared only while it still points at the item leaving it, so a
// stale position never takes another item off the map.
void Leave_Cell(std::int32_t index, const ItemRecord& item) {
  std::int32_t& cell = MapItems.at(item.Xpos, item.Ypos, item.Zpos);
  if (cell == index) cell = 0;
}

}  // namespace

std::int16_t modItem_Add_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z) {
  try {
    std::int32_t& cell = MapItems.at(X, Y, Z);
    // An occupied cell refuses before anything is written, so neither the cell nor the item
    // changes.
    if (cell != 0) return 0;
    ItemRecord& item = Items.at(Index);
    cell = Index;
    item.Xpos = X;
    item.Ypos = Y;
    item.Zpos = Z;
    return -1;
  } catch (...) {
    LogErrorLine("Error_modItem_Add_Item");
    return 0;
  }
}

std::int16_t modItem_Move_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Replace) {
  return Guard<std::int16_t>("modItem_Move_Item", 0, [&]() -> std::int16_t {
    // The index is range-checked before Items.at is used on it.
    if (Index < 1 || Index > Items.Upper()) return 0;
    if (Map_Check(X, Y, 0) == 0) return 0;
    ItemRecord& item = Items.at(Index);
    // The level comes from the item itself, so this move never changes levels.
    const std::int16_t z = item.Zpos;
    const std::int32_t occupant = MapItems.at(X, Y, z);
    if (occupant != 0) {
      // Onto its own cell the item meets itself: never destroy it.
      if (occupant == Index) return 0;
      // Without Replace, or with an occupant whose definition has Destroyable 0, the move is
      // refused and nothing changes.
      if (Replace == 0 || ItemDefs.at(Items.at(occupant).ItemID).Destroyable == 0) return 0;
      // The occupant is deleted before its cell is overwritten with Index.
      modItem_Del_Item(occupant, 0);
    }
    // The old cell is released before the new one is written; a stale position leaves whatever
    // item holds that cell where it is.
    Leave_Cell(Index, item);
    MapItems.at(X, Y, z) = Index;
    item.Xpos = X;
    item.Ypos = Y;
    return -1;
  });
}

std::int32_t modItem_Remove_From_Map(std::int32_t Index, std::int32_t& Qty) {
  try {
    if (Index <= 0) return 0;
    ItemRecord& item = Items.at(Index);
    // Out-of-range Qty means the whole stack: for a stack of 40, a Qty of 0 or of 50 becomes 40
    // and is written back to the caller.
    if (Qty <= 0 || Qty > item.Quantity) Qty = item.Quantity;
    // A part, e.g. stack 40 and Qty 15: the stack keeps 25 on its cell and a new item of the same
    // kind with 15 is returned.
    if (Qty < item.Quantity) {
      const std::int16_t id = item.ItemID;
      item.Quantity = Sub32(item.Quantity, Qty);
      const std::int32_t part = modItem_Create_Item(id, 0);
      if (part == 0) {
        // If no item could be created, the 15 go back onto the stack so that no quantity is lost.
        item.Quantity = Add32(item.Quantity, Qty);  // nothing was split off after all
        return 0;
      }
      Items.at(part).Quantity = Qty;
      return part;
    }
    // For the whole stack the cell is released and the position zeroed; the return of 0 tells the
    // caller to go on with Index itself.
    Leave_Cell(Index, item);
    item.Xpos = item.Ypos = item.Zpos = 0;
    return 0;
  } catch (...) {
    LogErrorLine("Error_modItem_Remove_From_Map");
    return 0;
  }
}
