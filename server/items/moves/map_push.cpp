// Pushing a map item onto a neighbouring cell: an empty one, a stack of its
// own kind, or a container lying there.
#include <string>

#include "commands/soccer_notice.h"
#include "core/misc/misc_geometry.h"
#include "guilds/land_rights.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "items/moves/move_branches.h"
#include "items/moves/move_rules.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "world/world_maps.h"

namespace {

// The tests an administrator is spared; false when one refused.
bool Ordinary_Mover_May_Push(std::int16_t mover, std::int32_t index, const clsPktMoveItem& request, Theft& theft) {
  const PlayerRecord& p = PlayerAt(mover);
  const ItemRecord& item = Items.at(index);
  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  if (d.NotMovable != 0 || item.NotMovable != 0) {
    Move_Refuse(mover, "That object is un-movable.");
    return false;
  }
  if (modMisc_Dist(item.Xpos, item.Ypos, p.Xpos, p.Ypos) > 1 ||
      modMisc_Dist(p.Xpos, p.Ypos, request.Xpos(), request.Ypos()) > 1) {
    Move_Refuse(mover, "Move item failed. Too far.");
    return false;
  }
  if (d.ExplodeOnMove != 0) {
    Move_Booby_Trap(mover, index);
    return false;
  }
  // One item of the stack is what the mover has to shift, plus whatever a
  // container holds.
  const std::int32_t contents = item.ContainerIndex > 0 ? Containers.at(item.ContainerIndex).ItemTotal : 0;
  if ((d.Burden + static_cast<double>(contents)) / 100 > modPlayer_Attrib_Value(mover, AttribStrength)) {
    Move_Refuse(mover, "Move item failed. Too heavy for you to move.");
    return false;
  }
  const bool ownLand = modMisc_Is_My_Land(mover, item.Xpos, item.Ypos, item.Zpos, 0) != 0 &&
                       modMisc_Is_My_Land(mover, request.Xpos(), request.Ypos(), request.Zpos(), -1) != 0;
  return Move_Owned_Item_Allowed(mover, Items.at(index), ownLand, theft);
}

// A temporary item becomes permanent once it has been moved, and takes the
// owner its new cell gives it; only a move that happens earns that.
void Settle_Ownership(std::int16_t mover, std::int32_t index, const clsPktMoveItem& request) {
  if (PlayerAt(mover).Admin != 0) return;
  ItemRecord& item = Items.at(index);
  item.Lifetime = 0;
  Move_Landing(mover, item, request.Xpos(), request.Ypos(), request.Zpos(),
               ItemDefOrBlank(item.ItemID).Class == ItemClassRaft);
}

}  // namespace

void Move_On_Map(std::int16_t mover, const clsPktMoveItem& request) {
  const std::int32_t index = request.iIndex();
  const ItemRecord item = Items.at(index);
  const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
  if (item.ItemID == 0 || MapItems.at(x, y, z) != index) {
    Move_Refuse(mover, "Move item failed");
    return;
  }
  const PlayerRecord& p = PlayerAt(mover);
  if (p.SuperAdmin != 0 && p.UltraAdmin == 0 && modMisc_Super_Admin_Land(mover, x, y) == 0) {
    Move_Refuse(mover, "@@ cannot move items off PLOT");
    return;
  }
  if (z != p.Zpos) return;
  Theft theft;
  if (p.Admin == 0 && !Ordinary_Mover_May_Push(mover, index, request, theft)) return;

  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  if (d.Class == ItemClassBall) {
    modMisc_Send_Soccer_Msg(x, y, z, p.Name.Trimmed().append(" touched ").append(d.Name.Trimmed()));
  }
  const std::int16_t tx = request.Xpos(), ty = request.Ypos();
  if (Presence_Map.at(tx, ty, z) > 0) {
    Move_Refuse(mover, "Move failed. Blocked by a player.");
    return;
  }
  const std::int32_t target = MapItems.at(tx, ty, z);
  if (target == 0) {
    if (modItem_Move_Item(index, tx, ty, 0) == 0) {
      Move_Refuse(mover, "Move item failed. Blocked.");  // ground that takes no item
      return;
    }
    Settle_Ownership(mover, index, request);
    modItem_Update_Item(index, x, y, z, 0);
    modItem_Announce_Item(index, tx, ty, z, -1, 0);
  } else if (Items.at(target).ItemID == item.ItemID) {
    if (!Move_Stack_Allowed(mover, target, item, index)) return;
    modItem_Update_Item(index, x, y, z, 0);
    MapItems.at(x, y, z) = 0;
    Items.at(target).Quantity += item.Quantity;
    modItem_Announce_Item(target, tx, ty, z, -1, 0);
    modItem_Del_Item(index, 0);
  } else {
    const std::int32_t box = Move_Container_For(mover, target, item, true);
    if (box == 0) return;
    Settle_Ownership(mover, index, request);
    modItem_Update_Item(index, x, y, z, 0);
    MapItems.at(x, y, z) = 0;
    modItem_Add_To_Container(box, Items.at(index));
    // The copy in the container now refers to the writing and container.
    modItem_Del_Item(index, -1);
  }
  Move_Theft_Line(mover, theft, " moved ", item.ItemID);
}
