/*
 * Puts new items on the map grid, whose cells hold item pool indices with 0 for empty.
 * modItem_Place_Item resolves the ore codes, then lets the target cell decide: replace a
 * destroyable item, stack onto its own kind, replace anything when forced, or search rings around
 * the cell through Try_Cell. Only after that does it create the item, link it to its cell and
 * announce it. A removal is announced before the new item is. The money helpers pick the gold
 * definition and place piles through the same path with stacking on.
 */
#include "items/map/item_placement.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_draws.h"
#include "items/defs/item_lists.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "world/terrain/mining_ore.h"
#include "world/world_maps.h"

namespace {

enum class Take { No, Here, StackedOnto };

// Stack 0 turns stacking off. Otherwise the kinds must match and the definition must be stackable.
bool Stacks_Onto(std::int16_t ItemID, const ItemRecord& there, std::int16_t Stack) {
  return Stack != 0 && there.ItemID == ItemID && ItemDefs.at(ItemID).Stackable != 0;
}

// The cell is emptied even when the item's own position is stale, so it
// never points at the freed slot and the new item can take it.
void Destroy_And_Tell(std::int32_t index, std::int16_t x, std::int16_t y, std::int16_t z) {
  // Deleting first frees the pool slot, so the next created item may take that same index; the
  // tests show the weed's slot reused.
  modItem_Del_Item(index, 0);
  std::int32_t& cell = MapItems.at(x, y, z);
  if (cell == index) cell = 0;
  modItem_Update_Item(index, x, y, z, 0);
}

// What a cell of the ring search makes of the new item: an empty cell or a
// destroyable item of another kind takes it, a stack of its kind grows.
Take Try_Cell(std::int16_t ItemID, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t Qty,
              std::int16_t Stack, std::int32_t& stackedOnto) {
  const std::int32_t there = MapItems.at(x, y, z);
  if (there == 0) return Take::Here;
  ItemRecord& item = Items.at(there);
  if (item.ItemID != ItemID && ItemDefs.at(item.ItemID).Destroyable != 0) {
    Destroy_And_Tell(there, x, y, z);
    return Take::Here;
  }
  if (Stacks_Onto(ItemID, item, Stack)) {
    // Add32 fails instead of wrapping. A stack of 2147483600 given 100 more keeps its quantity,
    // and the placement returns 0 from the catch.
    item.Quantity = Add32(item.Quantity, Qty);
    modItem_Announce_Item(there, x, y, z, -1, 0);
    stackedOnto = there;
    return Take::StackedOnto;
  }
  return Take::No;
}

}  // namespace

std::int32_t modItem_Place_Item(std::int16_t ItemID, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int32_t Qty,
                                std::int16_t Forced, std::int16_t Radius, std::int16_t Stack) {
  std::int32_t created = 0;
  try {
    // A cell that fails the map check gets nothing and creates nothing.
    if (Map_Check(X, Y, Z) == 0) return 0;
    std::int16_t resolved = ItemID;
    if (ItemID == -3) resolved = modItem_Get_Ore();
    if (ItemID == -4) {
      resolved = modWorld_Get_Mining_Map_Ore(X, Y, 0);  // no character: the plain ore of the cell
      if (resolved == 0) return 0;
    }

    std::int16_t tx = X, ty = Y;
    // The target cell decides first; the ring search runs only when its item neither gives way,
    // stacks nor is forced out.
    const std::int32_t o = MapItems.at(X, Y, Z);
    if (o != 0) {
      ItemRecord& item = Items.at(o);
      if (item.ItemID != ItemID && ItemDefs.at(item.ItemID).Destroyable != 0) {
        Destroy_And_Tell(o, X, Y, Z);
      } else if (Stacks_Onto(ItemID, item, Stack)) {
        item.Quantity = Add32(item.Quantity, Qty);
        modItem_Announce_Item(o, X, Y, Z, -1, 0);
        return o;
      } else if (Forced != 0) {
        // A mismatch is only logged; the cell's item is destroyed all the same.
        if (item.Xpos != X || item.Ypos != Y || item.Zpos != Z) {
          Add_Log("ERROR: modItem_Place_Item: forced: X or Y or Z do not match");
        }
        Destroy_And_Tell(o, X, Y, Z);
      } else {
        // Each ring looks over its whole square again, inner cells included.
        bool found = false;
        // With Radius 0 there are no rings and the call returns 0. Order around (10, 10) is (9,
        // 9), (9, 10), (9, 11), (10, 9) and so on. A ring cell off the grid makes MapItems.at
        // fail, which ends the placement with 0 from the catch.
        for (int r = 1; r <= Radius && !found; ++r) {
          for (int dx = -r; dx <= r && !found; ++dx) {
            for (int dy = -r; dy <= r && !found; ++dy) {
              const auto cx = static_cast<std::int16_t>(X + dx);
              const auto cy = static_cast<std::int16_t>(Y + dy);
              std::int32_t stackedOnto = 0;
              switch (Try_Cell(ItemID, cx, cy, Z, Qty, Stack, stackedOnto)) {
                case Take::StackedOnto: return stackedOnto;
                case Take::Here:
                  tx = cx;
                  ty = cy;
                  found = true;
                  break;
                case Take::No: break;
              }
            }
          }
        }
        if (!found) return 0;
      }
    }

    // created is set only here, so the catch undoes only an item this call made.
    created = modItem_Create_Item(resolved, 0);
    if (created == 0) return 0;
    Items.at(created).Quantity = Qty;
    // modItem_Add_Item gives 0 when the cell is taken. Raising sends the new item to the cleanup
    // in the catch.
    if (modItem_Add_Item(created, tx, ty, Z) == 0) RaiseError(ErrorKind::InvalidArgument);
    modItem_Announce_Item(created, tx, ty, Z, -1, 0);
    return created;
  } catch (...) {
    LogErrorLine("Error_modItem_Place_Item : " + CurrentErrorDescription());
    // Only what this call made is undone; every other item stays as it was.
    if (created != 0) {
      try {
        const ItemRecord& item = Items.at(created);
        // The cell is cleared only when it holds this item, so a stale position cannot take
        // another item off the map.
        std::int32_t& cell = MapItems.at(item.Xpos, item.Ypos, item.Zpos);
        if (cell == created) cell = 0;
      } catch (...) {
      }
      modItem_Del_Item(created, 0);
    }
    return 0;
  }
}

void modItem_Add_Money(std::int16_t Amount, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t PileLifetime) {
  try {
    std::int16_t gold = 0;
    // The gold coin is the first money definition of value 1. With none, no pile is made and
    // nothing is logged.
    for (std::int16_t id : MoneyItems) {
      if (ItemDefs.at(id).Value == 1) {
        gold = id;
        break;
      }
    }
    if (gold == 0) return;
    // Radius 1 with stacking on: onto a gold pile on the cell, or into the first ring. pile is
    // that pile's index when stacked, so its lifetime is set again.
    const std::int32_t pile = modItem_Place_Item(gold, X, Y, Z, Amount, 0, 1, -1);
    if (PileLifetime >= 1 && pile != 0) Items.at(pile).Lifetime = PileLifetime;
  } catch (...) {
    LogErrorLine("Error_modItem_Add_Money");
  }
}

void modItem_Drop_Treasure(std::int16_t Amount, std::int16_t X, std::int16_t Y, std::int16_t Z) {
  try {
    modItem_Add_Money(Amount, X, Y, Z, 60);
  } catch (...) {
    LogErrorLine("Error_modItem_Drop_Treasure");
  }
}
