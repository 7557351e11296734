/*
 * Shared checks and side effects that the pick-up, push and drop branches call around the actual
 * move. Each check answers yes or no, or a container index, and on a refusal it has already sent
 * the mover a text through Move_Refuse, so the caller only has to stop. Move_Owned_Item_Allowed
 * fills a Theft before the move, and Move_Theft_Line reads it once the move has succeeded. Records
 * are read and written by index in the global Items pool, definitions come through ItemDefOrBlank,
 * and limits come from Settings.
 */
#include "items/moves/move_rules.h"

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "items/map/trap_effects.h"
#include "moderation/history.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/explosions.h"

namespace {

// Lifetime given to blast debris; the booby-trap test expects exactly 6.
constexpr std::int16_t kDebrisLifetime = 6;

std::string Owner_Name(std::int32_t uuid) { return PlayerDirectory.at(uuid).Name.Trimmed(); }

}  // namespace

void Move_Refuse(std::int16_t mover, const std::string& text) {
  Send_Text(PlayerAt(mover).ConnectionIndex, text, kMoveRefusalColour);
}

// The two identical texts go out in colours 6 and 3. The item record is copied first, so the blast
// position and damage come from the values read before the explosion runs.
void Move_Booby_Trap(std::int16_t mover, std::int32_t index) {
  const std::int16_t connection = PlayerAt(mover).ConnectionIndex;
  Send_Text(connection, "Booby Trap!!!", 6);
  Send_Text(connection, "Booby Trap!!!", 3);
  const ItemRecord item = Items.at(index);
  modMisc_Explode(item.Xpos, item.Ypos, item.Zpos, ItemDefOrBlank(item.ItemID).DamageHigh, 0, 0, 0);
  const std::int32_t debris = modItem_Place_Item(Settings.EXPLODEDEBRIS, item.Xpos, item.Ypos, item.Zpos, 1, -1, 1, -1);
  // A debris index of 0 or less means nothing was placed, so no lifetime is set.
  if (debris > 0) Items.at(debris).Lifetime = kDebrisLifetime;
}

// The stealable setting is checked before onOwnLand, so a stranger's item taken on the mover's own
// land still counts as a theft when items are stealable. An unowned item (0), or the mover's own,
// passes without a mark.
bool Move_Owned_Item_Allowed(std::int16_t mover, const ItemRecord& item, bool onOwnLand, Theft& theft) {
  const PlayerRecord& p = PlayerAt(mover);
  if (item.OwnerUUID == 0 || item.OwnerUUID == p.UUID) return true;
  if (Settings.ITEMSSTEALABLE != 0) {
    theft.marked = true;
    theft.ownerUUID = item.OwnerUUID;
    return true;
  }
  if (onOwnLand) return true;
  Move_Refuse(mover, std::string("Pickup item failed. Item is owned by ").append(Owner_Name(item.OwnerUUID)));
  return false;
}

// With mover "Mover", verb " took ", a Gem and owner uuid 5 named Owner, the result is "Mover took
// Gem from Owner".
std::string Move_Theft_Text(std::int16_t mover, const Theft& theft, const char* verb, std::int16_t itemID) {
  return PlayerAt(mover)
      .Name.Trimmed()
      .append(verb)
      .append(ItemDefOrBlank(itemID).Name.Trimmed())
      .append(" from ")
      .append(Owner_Name(theft.ownerUUID));
}

void Move_Theft_Line(std::int16_t mover, const Theft& theft, const char* verb, std::int16_t itemID) {
  if (!theft.marked) return;
  const PlayerRecord& p = PlayerAt(mover);
  modHistory_Log(Move_Theft_Text(mover, theft, verb, itemID), p.Xpos, p.Ypos, p.Zpos);
}

// Only these two cases change the record. On anyone else's land, the owner and lifetime the item
// came with are kept.
void Move_Landing(std::int16_t mover, ItemRecord& item, std::int16_t x, std::int16_t y, std::int16_t level, bool raft) {
  if (raft || modMisc_Is_My_Land(mover, x, y, level, -1) != 0) {
    item.OwnerUUID = modMisc_Land_Owner_Get(x, y);
    item.OwnerDegradeCount = 0;
  } else if (modMisc_Is_Land_Plot(x, y, -1) != 0 && PlayerAt(mover).Admin == 0) {
    item.OwnerUUID = 0;
    // ITEMOWNERDECAY is 9 in the tests, and the landing test reads that value back for PLOT land
    // that decays.
    item.Lifetime = Settings.ITEMOWNERDECAY;
  }
}

bool Move_Stack_Allowed(std::int16_t mover, std::int32_t targetIndex, const ItemRecord& moved,
                        std::int32_t movedIndex) {
  const ItemRecord& target = Items.at(targetIndex);
  const char* refusal = nullptr;
  // An inventory item has movedIndex 0, so the self-merge test can only fire for a push.
  if (movedIndex != 0 && targetIndex == movedIndex) {
    refusal = "Move item failed. Cannot merge self.";
  } else if (std::int64_t{target.Quantity} + moved.Quantity > Settings.ITEMSTACKLIMIT) {
    refusal = "Move item failed. Quantity overflow.";
  } else if (ItemDefOrBlank(moved.ItemID).Stackable == 0) {
    refusal = "Move item failed. Items not stackable.";
  } else if (target.Data1 != 0) {
    refusal = "Move item failed. Items have different data.";
  } else if (target.TextIndex != 0 || moved.TextIndex != 0) {
    refusal = "These item(s) have writing on them and cannot be merged/stacked";
  }
  // The first refusal in the chain is the one sent, so the order of the tests decides which text
  // the mover sees.
  if (refusal == nullptr) return true;
  Move_Refuse(mover, refusal);
  return false;
}

std::int32_t Move_Container_For(std::int16_t mover, std::int32_t targetIndex, const ItemRecord& moved, bool fromMap) {
  const ItemDef& movedDef = ItemDefOrBlank(moved.ItemID);
  const std::int16_t targetClass = ItemDefOrBlank(Items.at(targetIndex).ItemID).Class;
  // Only a push checks NotPickupable. A drop of the same item can still reach the container.
  if (fromMap && movedDef.NotPickupable != 0) {
    Move_Refuse(mover, "That object is not allowed in containers.");
    return 0;
  }
  if (targetClass == ItemClassTrap) {
    Move_Refuse(mover, "Move item failed. Blocked. You set off a trap!");
    std::int32_t trap = targetIndex;
    modItem_Trap_Effect(mover, trap, -1, -1);
    return 0;
  }
  if (targetClass != ItemClassContainer) {
    Move_Refuse(mover, "Move item failed. Blocked.");
    return 0;
  }
  // A push puts "Move item failed. " in front of these two texts; a drop uses them bare.
  const std::string prefix = fromMap ? "Move item failed. " : "";
  if (movedDef.Class == ItemClassContainer) {
    Move_Refuse(mover, std::string(prefix).append("You cannot put a container inside a container."));
    return 0;
  }
  if (movedDef.NotContainerable != 0) {
    Move_Refuse(mover, std::string(prefix).append("You cannot put this item inside a container."));
    return 0;
  }
  if (Items.at(targetIndex).Quantity > 1) {
    Move_Refuse(mover, "Container quantity must be 1");
    return 0;
  }
  if (ItemDefOrBlank(Items.at(targetIndex).ItemID).Postable != 0 && movedDef.Postable == 0) {
    Move_Refuse(mover, "Sorry, only postable items like parchment may be place on this item");
    return 0;
  }
  // The container record is made on first use and stays attached even if a later test refuses the
  // item.
  if (Items.at(targetIndex).ContainerIndex == 0) {
    const std::int32_t box = modItem_Get_New_Container();
    if (box == 0) {
      Move_Refuse(mover, "ERROR: could not setup a container");
      return 0;
    }
    Items.at(targetIndex).ContainerIndex = box;
  }
  // Room is checked in the target's own container, but the receiver can be another record. For
  // linked chests it is the partner's, and a 0 from modItem_Container_Index means that one is
  // full.
  if (modItem_Is_Room_In_Container(Items.at(targetIndex).ContainerIndex, moved, moved.Quantity) == 0) {
    Move_Refuse(mover, "Move failed. No room in the container");
    return 0;
  }
  const std::int32_t receiver = modItem_Container_Index(targetIndex);
  if (receiver == 0) Move_Refuse(mover, "Move failed. No room in the linked container");
  return receiver;
}
