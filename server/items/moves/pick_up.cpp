// Picking a map item up: all or part of its stack into the pack, or into the
// rune bag for a rune.
#include <algorithm>
#include <string>

#include "commands/soccer_notice.h"
#include "core/misc/misc_geometry.h"
#include "guilds/land_rights.h"
#include "items/carried/carry_checks.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_adds.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "items/moves/move_branches.h"
#include "items/moves/move_rules.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"

namespace {

// Items of this size can never be picked up.
constexpr std::int16_t kSizeExtraLarge = 5;
// Most runes of one kind the bag holds.
constexpr int kRuneBagLimit = 200;
constexpr std::int16_t kInventoryPut = 2;

// A container's contents add their ItemTotal to the burden check; an item without a container
// record adds 0.
std::int32_t Contents_Burden(const ItemRecord& item) {
  return item.ContainerIndex > 0 ? Containers.at(item.ContainerIndex).ItemTotal : 0;
}

// Pack slots run from 1 to 50.
bool Has_Empty_Slot(const PlayerRecord& p) {
  for (int s = 1; s <= 50; ++s) {
    if (p.Inventory[s].ItemID == 0) return true;
  }
  return false;
}

// A container may not bring in a one-of-a-kind item the mover already holds,
// nor two of one.
bool Container_Contents_Allowed(std::int16_t mover, const ItemRecord& item) {
  // Only a container that has a contents record needs checking.
  if (ItemDefOrBlank(item.ItemID).Class != ItemClassContainer || item.ContainerIndex < 1) return true;
  const ContainerRecord& box = Containers.at(item.ContainerIndex);
  for (int s = 1; s <= 20; ++s) {
    const ItemRecord& inside = box.Slots[s];
    if (inside.ItemID == 0 || ItemDefOrBlank(inside.ItemID).OneAllowed == 0) continue;
    bool clash = modItem_Currently_Holding(mover, inside.ItemID, false);
    // It clashes if the mover already holds the item, or if another slot of the same container
    // holds the same item number.
    for (int o = 1; o <= 20 && !clash; ++o) clash = o != s && box.Slots[o].ItemID == inside.ItemID;
    if (clash) {
      Move_Refuse(mover, std::string("You may only carry one of that item at any time: ")
                             .append(ItemDefOrBlank(inside.ItemID).Name.Trimmed()));
      return false;
    }
  }
  return true;
}

// The tests an administrator is spared; false when one refused.
bool Ordinary_Mover_May_Take(std::int16_t mover, std::int32_t index, std::int32_t qty, Theft& theft) {
  const PlayerRecord& p = PlayerAt(mover);
  const ItemRecord& item = Items.at(index);
  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  if (d.NotMovable != 0 || item.NotMovable != 0) {
    Move_Refuse(mover, "That object is un-movable.");
    return false;
  }
  if (d.NotPickupable != 0) {
    Move_Refuse(mover, "That object is not pick-up-able.");
    return false;
  }
  // Only an item at distance 1 or less can be picked up.
  if (modMisc_Dist(item.Xpos, item.Ypos, p.Xpos, p.Ypos) > 1) {
    Move_Refuse(mover, "Pickup item failed. Get closer.");
    return false;
  }
  if (d.ExplodeOnMove != 0) {
    Move_Booby_Trap(mover, index);
    return false;
  }
  if (d.Size == kSizeExtraLarge) {
    Move_Refuse(mover, "Pickup item failed. Too big.");
    return false;
  }
  if (!modItem_Check_Burden(mover, item.ItemID, qty, 0, Contents_Burden(item))) {
    Move_Refuse(mover, "Pickup item failed. You are over burdened.");
    return false;
  }
  const bool ownLand = modMisc_Is_My_Land(mover, item.Xpos, item.Ypos, item.Zpos, -1) != 0;
  if (!Move_Owned_Item_Allowed(mover, Items.at(index), ownLand, theft)) return false;
  if (d.OneAllowed != 0 && modItem_Currently_Holding(mover, item.ItemID, false)) {
    Move_Refuse(mover, "You may only carry one of that item at any time.");
    return false;
  }
  if (d.ExcludeItem[1] > 0 && modItem_Check_Exclusion(mover, item, false)) {
    Move_Refuse(mover, "An item you are carrying is excluding you from having this item.");
    return false;
  }
  return Container_Contents_Allowed(mover, item);
}

}  // namespace

void Move_Pick_Up(std::int16_t mover, const clsPktMoveItem& request) {
  const std::int32_t index = request.iIndex();
  const ItemRecord item = Items.at(index);
  const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
  std::int32_t qty = request.Qty();
  // A qty below 1 or above the stack takes the whole stack: asking for 0 or 9 of a stack of 5
  // takes 5.
  if (qty < 1 || qty > item.Quantity) qty = item.Quantity;
  // Everyone, administrators too, takes only an item that lies where the map
  // says: a stale or free index must not pull a phantom into the pack.
  if (item.ItemID == 0 || MapItems.at(x, y, z) != index) return;
  const PlayerRecord& p = PlayerAt(mover);
  // An item on another level is ignored without a word.
  if (z != p.Zpos) return;
  if (p.SuperAdmin != 0 && p.UltraAdmin == 0 && modMisc_Super_Admin_Land(mover, x, y) == 0) {
    Move_Refuse(mover, "@@ cannot pick up items off non-PLOT land");
    return;
  }
  Theft theft;
  // Administrators skip every check in Ordinary_Mover_May_Take, so their pick-ups are never marked
  // as thefts.
  if (p.Admin == 0 && !Ordinary_Mover_May_Take(mover, index, qty, theft)) return;

  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  const bool rune = d.Class == ItemClassRune;
  if (d.Class == ItemClassBall) {
    modMisc_Send_Soccer_Msg(x, y, z, p.Name.Trimmed().append(" picked up ").append(d.Name.Trimmed()));
  }
  if (rune) {
    // The bag takes what it has room for; the rest stays where it lies.
    const int held = PlayerAt(mover).RuneBag.at(d.Rarity + 1);
    if (held >= kRuneBagLimit) {
      Move_Refuse(mover, "You have the MAX(200) for this rune.");
      return;
    }
    // With 190 held and 25 asked for, only 10 are taken.
    qty = std::min(qty, kRuneBagLimit - held);
  } else if (!Has_Empty_Slot(p)) {
    Move_Refuse(mover, "Pickup item failed. You have too many items.");
    return;
  }

  const std::int32_t part = modItem_Remove_From_Map(index, qty);
  // A nonzero part is a new record split off for the quantity taken; otherwise the whole map
  // record is taken.
  const std::int32_t taken = part != 0 ? part : index;
  if (rune) {
    modItem_Add_To_RuneBag(mover, Items.at(taken), true);
  } else {
    const std::int16_t slot = modItem_Add_To_Player(mover, Items.at(taken), -1, 0);
    // The pack slot is sent only when the add returned a real slot.
    if (slot > 0) modItem_Send_Item(mover, PlayerAt(mover).Inventory.at(slot), kInventoryPut, slot);
  }
  // A split leaves a smaller stack on the map to announce; otherwise the record has left the map,
  // and the update tells viewers.
  if (part != 0) {
    modItem_Announce_Item(index, x, y, z, -1, 0);
  } else {
    modItem_Update_Item(index, x, y, z, 0);
  }
  // The copy in the pack or bag now refers to the writing and container.
  modItem_Del_Item(taken, -1);
  // The item number comes from the earlier copy, because the taken record has just been deleted.
  Move_Theft_Line(mover, theft, " took ", item.ItemID);
}
