// The container action request: a look into a chest on the map or a bag in
// the pack, and taking a stack (or part of one) out of either onto the ground
// beside the player or into his pack. Nothing is ever put into a container
// here; moves and merges do that.
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "guilds/land_rights.h"
#include "handlers/container_action.h"
#include "handlers/request_frame.h"
#include "handlers/request_handlers.h"
#include "items/carried/carry_checks.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kSpotInventory = 2;
constexpr std::int32_t kSpotContainerSlot = 31;
constexpr std::int32_t kSpotTakenRecord = 32;
constexpr std::int16_t kTrue = -1;

// Whether the request ran to its end, which the player's idle clock hears of;
// a refusal or a silent end leaves that clock alone.
enum class Ended { Done, Refused };

struct Asked {
  std::int16_t player = 0;  // the Player slot
  std::int32_t action = 0;
  std::int16_t index = 0;      // a container slot, or for action 3 a pack slot
  std::int32_t qty = 0;
  std::int32_t mapiIndex = 0;  // a pool index, or for actions 5 and 6 a pack slot
};

PlayerRecord& Who(const Asked& r) { return PlayerAt(r.player); }

Ended Say(const Asked& r, const std::string& text) {
  Send_V_Text(Who(r).ConnectionIndex, text, kTextOrange, 0);
  return Ended::Refused;
}

// The numbers come from the client: each is held to what it names before
// anything is read through it, so a bad one changes nothing.
void Check_Container_Slot(std::int32_t slot) {
  if (slot < 1 || slot > 20) RaiseError(ErrorKind::Other, "container slot " + std::to_string(slot) + " outside 1..20");
}
void Check_Pack_Slot(std::int32_t slot) {
  if (slot < 1 || slot > 50) RaiseError(ErrorKind::Other, "inventory slot " + std::to_string(slot) + " outside 1..50");
}
void Check_Pool_Item(std::int32_t index) {
  if (index < 1 || index > Items.Upper() || Items.at(index).ItemID == 0)
    RaiseError(ErrorKind::Other, "item " + std::to_string(index) + " is not in use");
}

bool Is_Container(const ItemRecord& item) { return ItemDefOrBlank(item.ItemID).Class == ItemClassContainer; }

// Someone else's container on land the player holds no rights on stays shut,
// unless items may be stolen on this server.
bool Barred_By_Owner(const Asked& r, const ItemRecord& box) {
  const PlayerRecord& p = Who(r);
  if (box.OwnerUUID == 0 || box.OwnerUUID == p.UUID || Settings.ITEMSSTEALABLE != 0) return false;
  return modMisc_Is_My_Land(r.player, box.Xpos, box.Ypos, box.Zpos, 0) == 0;
}

// The rights a player who is not super needs to take from a map container.
bool Rights_Refuse(const Asked& r, const ItemRecord& box) {
  if (Barred_By_Owner(r, box)) {
    Say(r, "You do not have rights to this item.");
    return true;
  }
  // A locked post box keeps its contents even from its owner.
  if (ItemDefOrBlank(box.ItemID).Postable != 0 && box.Locked != 0) {
    Say(r, "Only admins may remove these items.");
    return true;
  }
  return false;
}

// The slot record the request takes from; null when the container record,
// the slot or the quantity asked for does not hold up (no answer then).
ItemRecord* Slot_To_Take(const Asked& r, std::int32_t containerIndex) {
  if (containerIndex == 0) return nullptr;
  ItemRecord& slot = Containers.at(containerIndex).Slots.at(r.index);
  if (slot.ItemID == 0) return nullptr;
  if (r.qty < 1 || r.qty > slot.Quantity) return nullptr;
  return &slot;
}

bool Out_Of_Reach(const Asked& r, const ItemRecord& box) {
  const PlayerRecord& p = Who(r);
  return p.Zpos != box.Zpos || modMisc_Dist(p.Xpos, p.Ypos, box.Xpos, box.Ypos) > 1;
}

bool Cell_Free(std::int16_t x, std::int16_t y, std::int16_t z) {
  // A cell off the playable map is never read: it counts as taken.
  return Map_Check(x, y, z) != 0 && MapItems.at(x, y, z) == 0;
}

// Where a stack taken out for the ground lands: the player's own cell, else
// the first free neighbour scanning x - 1 to x + 1, each by y - 1 to y + 1.
bool Drop_Cell(const PlayerRecord& p, std::int16_t& x, std::int16_t& y) {
  if (Cell_Free(p.Xpos, p.Ypos, p.Zpos)) {
    x = p.Xpos;
    y = p.Ypos;
    return true;
  }
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const auto cx = static_cast<std::int16_t>(p.Xpos + dx);
      const auto cy = static_cast<std::int16_t>(p.Ypos + dy);
      if (Cell_Free(cx, cy, p.Zpos)) {
        x = cx;
        y = cy;
        return true;
      }
    }
  }
  return false;
}

// Takes Qty out of the slot and shows the client the slot's new state: the
// record taken when exactly that many are left, otherwise the slot itself.
ItemRecord Take_Out(const Asked& r, std::int32_t containerIndex, bool lowerBurdenFirst) {
  std::int32_t qty = r.qty;
  ItemRecord taken;
  modItem_Remove_From_Container(containerIndex, r.index, qty, taken);
  if (lowerBurdenFirst) {
    PlayerRecord& p = Who(r);
    p.Burden = Sub32(p.Burden, Mul32(ItemDefOrBlank(taken.ItemID).Burden, r.qty));
  }
  ItemRecord& left = Containers.at(containerIndex).Slots.at(r.index);
  if (r.qty == left.Quantity) {
    modItem_Send_Item(r.player, taken, kSpotTakenRecord, r.index);
  } else {
    modItem_Send_Item(r.player, left, kSpotContainerSlot, r.index);
  }
  return taken;
}

void Onto_The_Ground(const ItemRecord& taken, std::int16_t x, std::int16_t y, std::int16_t z) {
  const std::int32_t n = modItem_Create_Item(taken.ItemID, 0);
  // The definition was checked before the stack left its slot.
  if (n == 0) return;
  Items.at(n) = taken;
  modItem_Add_Item(n, x, y, z);
  modItem_Announce_Item(n, x, y, z, -1, 0);
}

void Into_The_Pack(const Asked& r, const ItemRecord& taken) {
  const std::int16_t at = modItem_Add_To_Player(r.player, taken, kTrue, 0);
  // A stack that ended on the ground instead has no pack slot to show.
  if (at >= 1 && at <= 50) {
    ItemRecord shown = taken;
    modItem_Send_Item(r.player, shown, kSpotInventory, at);
  }
  modItem_Change_Player_Carry_Image(r.player, taken.ItemID, kTrue);
}

// What a stack must pass before it enters the pack: one-allowed items and
// excluded items, with or without the contents of carried containers.
bool Pack_Rules_Refuse(const Asked& r, const ItemRecord& item, bool skipContainers) {
  const ItemDef& def = ItemDefOrBlank(item.ItemID);
  if (def.OneAllowed != 0 && modItem_Currently_Holding(r.player, item.ItemID, skipContainers)) {
    Say(r, "You may only hold one of that item.");
    return true;
  }
  if (def.ExcludeItem[1] > 0 && modItem_Check_Exclusion(r.player, item, skipContainers)) {
    Say(r, "Move item failed: Excluded item");
    return true;
  }
  return false;
}

// The first steps of taking from a map container, the same both ways out:
// the numbers, the container's class, the rights, the slot and the quantity.
// The slot to take from; null when the request has ended there.
const ItemRecord* Map_Slot(const Asked& r, std::int32_t& containerIndex) {
  Check_Pool_Item(r.mapiIndex);
  Check_Container_Slot(r.index);
  const ItemRecord& box = Items.at(r.mapiIndex);
  if (!Is_Container(box)) return nullptr;
  if (Who(r).SuperAdmin == 0 && Rights_Refuse(r, box)) return nullptr;
  containerIndex = box.ContainerIndex;
  return Slot_To_Take(r, containerIndex);
}

Ended Map_To_Ground(const Asked& r) {
  std::int32_t containerIndex = 0;
  const ItemRecord* slot = Map_Slot(r, containerIndex);
  if (slot == nullptr) return Ended::Refused;
  const ItemRecord& box = Items.at(r.mapiIndex);
  if (Out_Of_Reach(r, box)) return Say(r, "Too far away, get closer");
  // A stack whose definition is gone could not be laid down again: it stays.
  if (ItemDefOrBlank(slot->ItemID).Defined == 0) return Ended::Refused;
  std::int16_t x = 0, y = 0;
  if (!Drop_Cell(Who(r), x, y)) return Say(r, "No room to drop.");
  const ItemRecord taken = Take_Out(r, containerIndex, false);
  Onto_The_Ground(taken, x, y, Who(r).Zpos);
  return Ended::Done;
}

Ended Map_To_Pack(const Asked& r) {
  std::int32_t containerIndex = 0;
  const ItemRecord* slot = Map_Slot(r, containerIndex);
  if (slot == nullptr) return Ended::Refused;
  const ItemRecord& box = Items.at(r.mapiIndex);
  if (!modItem_Check_Burden(r.player, slot->ItemID, r.qty, 0, 0)) return Say(r, "Move failed. You are overburdened.");
  if (!modItem_Room_On_Player(r.player, slot->ItemID, r.qty)) return Say(r, "Move failed. No room on your player.");
  if (Pack_Rules_Refuse(r, *slot, false)) return Ended::Refused;
  if (Out_Of_Reach(r, box)) return Say(r, "Too far away, get closer");
  const ItemRecord taken = Take_Out(r, containerIndex, false);
  Into_The_Pack(r, taken);
  return Ended::Done;
}

Ended Show_Carried(const Asked& r) {
  Check_Pack_Slot(r.index);
  const std::int32_t containerIndex = Who(r).Inventory.at(r.index).ContainerIndex;
  if (containerIndex <= 0) {
    Say(r, "This container is empty.");
    return Ended::Done;
  }
  modItem_Send_Container(r.player, containerIndex);
  return Ended::Done;
}

Ended Show_Map(const Asked& r) {
  Check_Pool_Item(r.mapiIndex);
  const ItemRecord& box = Items.at(r.mapiIndex);
  const PlayerRecord& p = Who(r);
  if (!p.SuperAdmin) {
    if (modMisc_Dist(p.Xpos, p.Ypos, box.Xpos, box.Ypos) > 1) return Say(r, "Get closer");
    // Anybody may look into a post box he reaches, locked or not.
    if (ItemDefOrBlank(box.ItemID).Postable == 0 && Barred_By_Owner(r, box))
      return Say(r, "You do not have rights to this item.");
  }
  if (Out_Of_Reach(r, box)) return Say(r, "Too far away, get closer");
  if (box.ContainerIndex <= 0) {
    Say(r, "This container is empty.");
    return Ended::Done;
  }
  modItem_Send_Container(r.player, box.ContainerIndex);
  return Ended::Done;
}

Ended Carried_To_Ground(const Asked& r) {
  Check_Pack_Slot(r.mapiIndex);
  Check_Container_Slot(r.index);
  const ItemRecord& bag = Who(r).Inventory.at(r.mapiIndex);
  if (!Is_Container(bag)) return Ended::Refused;
  const std::int32_t containerIndex = bag.ContainerIndex;
  if (containerIndex == 0) return Ended::Refused;
  const ItemRecord& held = Containers.at(containerIndex).Slots.at(r.index);
  if (held.ItemID == 0) return Ended::Refused;
  if (ItemDefOrBlank(held.ItemID).NoDrop != 0) return Ended::Refused;
  const ItemRecord* slot = Slot_To_Take(r, containerIndex);
  if (slot == nullptr) return Ended::Refused;
  if (ItemDefOrBlank(slot->ItemID).Defined == 0) return Ended::Refused;
  std::int16_t x = 0, y = 0;
  if (!Drop_Cell(Who(r), x, y)) return Say(r, "No room to drop.");
  const ItemRecord taken = Take_Out(r, containerIndex, false);
  Onto_The_Ground(taken, x, y, Who(r).Zpos);
  PlayerRecord& p = Who(r);
  p.Burden = Sub32(p.Burden, Mul32(ItemDefOrBlank(taken.ItemID).Burden, r.qty));
  modPlayer_Send_Stats2(r.player);
  return Ended::Done;
}

Ended Carried_To_Pack(const Asked& r) {
  Check_Pack_Slot(r.mapiIndex);
  Check_Container_Slot(r.index);
  const ItemRecord& bag = Who(r).Inventory.at(r.mapiIndex);
  if (!Is_Container(bag)) return Ended::Refused;
  const std::int32_t containerIndex = bag.ContainerIndex;
  const ItemRecord* slot = Slot_To_Take(r, containerIndex);
  if (slot == nullptr) return Ended::Refused;
  // What the bags hold, this one included, is not counted: the stack is only
  // changing places within the pack.
  if (Pack_Rules_Refuse(r, *slot, true)) return Ended::Refused;
  // Room is asked for the slot's whole stack, not only the part taken.
  if (!modItem_Room_On_Player(r.player, slot->ItemID, slot->Quantity))
    return Say(r, "Move failed. No room on your player.");
  const ItemRecord taken = Take_Out(r, containerIndex, true);
  Into_The_Pack(r, taken);
  return Ended::Done;
}

Ended Container_Action(const Asked& r) {
  const PlayerRecord& p = Who(r);
  if (p.Admin != 0 && p.SuperAdmin == 0) return Ended::Refused;
  if (p.SuperAdmin != 0 && p.UltraAdmin == 0 && modMisc_Super_Admin_Land(r.player, p.Xpos, p.Ypos) == 0)
    return Say(r, "@@ not allowed off PLOT");
  switch (r.action) {
    case 1: return Map_To_Ground(r);
    case 2: return Map_To_Pack(r);
    case 3: return Show_Carried(r);
    case 4: return Show_Map(r);
    case 5: return Carried_To_Ground(r);
    case 6: return Carried_To_Pack(r);
    default: return Ended::Done;
  }
}

}  // namespace

void Container_Action_Request(std::int16_t Index, const clsPktContainerAction& Request) {
  Guard("Recv_Container_Action", [&] {
    if (!Request_In_World(Index)) return;
    Asked r;
    r.player = Request_Slot(Index);
    r.action = Request.Action();
    r.index = static_cast<std::int16_t>(Request.Index());
    r.qty = Request.Qty();
    r.mapiIndex = Request.MapiIndex();
    if (Container_Action(r) == Ended::Done) Record_Action_Time(Index);
  });
}

void Recv_Container_Action(std::int16_t Index, InFrame& in) {
  static clsPktContainerAction message;
  const bool taken = Guard<bool>("Recv_Container_Action", false, [&] { return Recv_Framed_Message(Index, in, message); });
  if (taken) Container_Action_Request(Index, message);
}
