// Dropping an inventory stack next to the mover, or throwing a throwable
// item farther: onto an empty cell, a stack of its kind or into a container.
#include <string>

#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/fast_items.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "items/moves/move_branches.h"
#include "items/moves/move_rules.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "protocol/messages/item_messages.h"
#include "world/explosions.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/sight_line.h"
#include "world/world_maps.h"

namespace {

// The kind passed to modItem_Send_Item when an inventory slot is sent as being emptied.
constexpr std::int16_t kInventoryTake = 3;
// Radius passed to modItem_Place_Item for each item spawned where a throw lands.
constexpr std::int16_t kThrowSpawnRadius = 3;

// The tests an administrator is spared; false when one refused. distance is
// how far the item is to fly.
bool Ordinary_Mover_May_Drop(std::int16_t mover, const ItemRecord& item, std::int16_t tx, std::int16_t ty,
                             std::int16_t distance) {
  const PlayerRecord& p = PlayerAt(mover);
  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  // A non-throwable reaches 1 cell, so any distance of 2 or more is refused as too far. Only
  // throwables can get to the throw tests below.
  std::int16_t reach = 1;
  if (d.Throwable != 0) {
    reach = d.ThrowRange;
    std::int16_t profileBonus = 0;
    // The sight line is checked from the mover's level to the same level at the target, before any
    // range check; the bonus output is not used.
    if (modMisc_Open_Sight_Line(p.Xpos, p.Ypos, p.Zpos, tx, ty, p.Zpos, profileBonus) == 0) {
      Move_Refuse(mover, "Throw item failed. Line of sight blocked.");
      return false;
    }
  }
  if (distance > reach) {
    Move_Refuse(mover, "Move item failed. Too far.");
    return false;
  }
  // A flight of 2 or more cells is a throw: only one item, and a trained skill of at least
  // SkillReq when ThrowSkill is set.
  if (distance >= 2) {
    if (item.Quantity > 1) {
      Move_Refuse(mover, "Throw item failed. Quantity must be 1.");
      return false;
    }
    if (d.ThrowSkill > 0) {
      const std::string skill = TrimBlanks(SkillDefs.at(d.ThrowSkill).Name);
      if (p.Skill.at(d.ThrowSkill).Trained == 0) {
        Move_Refuse(
            mover,
            std::string("Move item failed. You need the ").append(skill).append(" skill trained to throw this item."));
        return false;
      }
      if (modPlayer_Skill_Value(mover, d.ThrowSkill) < d.SkillReq) {
        Move_Refuse(mover, std::string("Move item failed. You need at least ")
                               .append(std::to_string(d.SkillReq))
                               .append(" ")
                               .append(skill)
                               .append(" skill to throw this item."));
        return false;
      }
    }
  }
  if (d.NoDrop != 0) {
    Move_Refuse(mover, "Move item failed. This item is a NOT DROPABLE.");
    return false;
  }
  if (d.Invisible != 0 && modMisc_Is_Land_Plot(tx, ty, 0) != 0) {
    Move_Refuse(mover, "Move item failed. Cannot place invisible items on PLOT land.");
    return false;
  }
  return true;
}

// The emptied slot is sent while it still holds the item, then cleared, and the carried image is
// updated for that item kind.
void Empty_Slot(std::int16_t mover, std::int32_t slot, std::int16_t itemID) {
  modItem_Send_Item(mover, PlayerAt(mover).Inventory.at(slot), kInventoryTake, slot);
  modItem_Remove_From_Player(mover, slot, -1, -1, 0);
  modItem_Change_Player_Carry_Image(mover, itemID, 0);
}

// Onto the item already lying on the target cell; false when refused.
bool Drop_Onto(std::int16_t mover, const ItemRecord& item, std::int32_t target, std::int16_t tx, std::int16_t ty,
               std::int16_t level) {
  // The same kind stacks onto the lying item, if the stacking rules allow, and the grown stack is
  // announced.
  if (Items.at(target).ItemID == item.ItemID) {
    if (!Move_Stack_Allowed(mover, target, item, 0)) return false;
    Items.at(target).Quantity += item.Quantity;
    modItem_Announce_Item(target, tx, ty, level, -1, 0);
    return true;
  }
  // Any other kind goes into a container found for it; 0 means none, and the drop is refused with
  // the slot kept.
  const std::int32_t box = Move_Container_For(mover, target, item, false);
  if (box == 0) return false;
  modItem_Add_To_Container(box, item);
  return true;
}

// Runs after the thrown item lies on the target: projectile, then an optional explosion. A
// spawning item is then replaced by ThrowSpawnQty new items around the cell.
void Throw_Effects(std::int16_t mover, std::int32_t index, std::int16_t tx, std::int16_t ty) {
  const PlayerRecord& p = PlayerAt(mover);
  const std::int16_t level = p.Zpos;
  const ItemDef& d = ItemDefOrBlank(Items.at(index).ItemID);
  modMisc_Send_Projectile(d.ThrowAnimation, p.Xpos, p.Ypos, level, tx, ty, 0);
  if (d.ThrowExplode > 0) modMisc_Explode(tx, ty, level, d.ThrowExplode, 0, 0, 0);
  // If the item is gone by this point (ItemID 0), nothing is spawned or deleted.
  if (d.ThrowSpawn < 1 || Items.at(index).ItemID == 0) return;
  const std::int16_t spawn = d.ThrowSpawn;
  const std::int16_t count = d.ThrowSpawnQty;
  modItem_Update_Item(index, tx, ty, level, 0);
  std::int32_t whole = Items.at(index).Quantity;
  // The whole stack is taken off the map before the spawns are placed and the item is deleted.
  modItem_Remove_From_Map(index, whole);
  for (int k = 0; k < count; ++k) modItem_Place_Item(spawn, tx, ty, level, 1, 0, kThrowSpawnRadius, 0);
  modItem_Del_Item(index, 0);
}

}  // namespace

void Move_Drop(std::int16_t mover, const clsPktMoveItem& request) {
  const std::int32_t slot = request.iIndex();
  // The slot is copied, so the record stays usable after the slot is emptied.
  const ItemRecord item = PlayerAt(mover).Inventory.at(slot);
  if (item.ItemID == 0) return;
  const std::int16_t tx = request.Xpos(), ty = request.Ypos();
  const PlayerRecord& p = PlayerAt(mover);
  const std::int16_t level = p.Zpos;
  if (p.SuperAdmin != 0 && p.UltraAdmin == 0 && modMisc_Super_Admin_Land(mover, tx, ty) == 0) {
    Move_Refuse(mover, "@@ cannot move items off PLOT");
    return;
  }
  const bool admin = p.Admin != 0;
  // An administrator counts as distance 0. That skips every ordinary test, and the drop never acts
  // as a throw.
  const std::int16_t distance = admin ? 0 : modMisc_Dist(p.Xpos, p.Ypos, tx, ty);
  if (!admin && !Ordinary_Mover_May_Drop(mover, item, tx, ty, distance)) return;
  // A player standing on the target cell blocks any drop, even by an administrator.
  if (Presence_Map.at(tx, ty, level) > 0) {
    Move_Refuse(mover, "Move failed. Blocked by a player.");
    return;
  }
  const std::int32_t target = MapItems.at(tx, ty, level);
  if (target != 0) {
    // Only an adjacent drop may stack on or fill a lying item; a throw onto one is refused.
    if (distance > 1) {
      Move_Refuse(mover, "Move item failed. Cannot throw on top of another item.");
      return;
    }
    if (Drop_Onto(mover, item, target, tx, ty, level)) Empty_Slot(mover, slot, item.ItemID);
    return;
  }

  // The map item exists and lies before the slot is given up, so a drop that
  // cannot place it leaves the item in the pack.
  const std::int32_t n = modItem_Create_Item(item.ItemID, 0);
  if (n == 0) {
    Move_Refuse(mover, "Move item failed. The item cannot be placed.");
    return;
  }
  // The copy overwrites the new record, so the owner, creator and lifetime are reset after it.
  Items.at(n) = item;
  Items.at(n).OwnerUUID = 0;
  Items.at(n).CreatorUUID = PlayerAt(mover).UUID;
  Items.at(n).Lifetime = 0;
  Move_Landing(mover, Items.at(n), tx, ty, level, false);
  // With stealable items on, ownership is given back to the mover after landing.
  if (Settings.ITEMSSTEALABLE != 0) {
    Items.at(n).OwnerUUID = PlayerAt(mover).UUID;
    Items.at(n).Lifetime = 0;
  }
  if (modItem_Add_Item(n, tx, ty, level) == 0) {
    modItem_Del_Item(n, -1);  // the slot still holds the writing and container
    Move_Refuse(mover, "Move item failed. The item cannot be placed.");
    return;
  }
  // The slot is given up only once the new item is on the map.
  modItem_Send_Item(mover, PlayerAt(mover).Inventory.at(slot), kInventoryTake, slot);
  modItem_Remove_From_Player(mover, slot, -1, -1, 0);
  modItem_Announce_Item(n, tx, ty, level, -1, 0);
  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  if (d.FastProcess > 0) modItem_Queue_Fast_Event(n, d.FastProcess);
  // Throw effects come after the announcement, so the item is seen landing before any explosion or
  // spawn replaces it.
  if (distance >= 2) Throw_Effects(mover, n, tx, ty);
  modItem_Change_Player_Carry_Image(mover, item.ItemID, 0);
}
