// Handing an inventory stack to another character, monster or NPC standing
// close by.
#include <string>

#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/carried/carry_checks.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_views.h"
#include "items/map/item_messages.h"
#include "items/moves/move_branches.h"
#include "items/moves/move_rules.h"
#include "npcs/npc_gifts.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"

namespace {

// Both the requested cell and the receiver must be within this distance of the giver. The tests
// accept (12,12) from (10,10) and refuse (13,10).
constexpr std::int16_t kGiveReach = 2;
// Spot codes sent in item-location messages: 2 marks a slot filled for the receiver, and 3 marks
// the giver's slot emptied.
constexpr std::int16_t kInventoryPut = 2;
constexpr std::int16_t kInventoryTake = 3;

// A record with no connection is treated as a monster or NPC; Move_Give hands those to
// modMonster_Give_Item.
bool Connected(const PlayerRecord& r) { return r.ConnectionIndex != NoConnection; }

// Someone to give to: a character in the world or a live monster or NPC,
// other than the giver.
bool Is_Receiver(std::int16_t giver, std::int16_t receiver) {
  if (receiver == giver) return false;
  const PlayerRecord& r = PlayerAt(receiver);
  // Records not in use or with no life are never receivers. A connected character must also be in
  // the world, while an unconnected one needs no InWorld flag.
  if (r.InUse == 0 || r.Life < 1) return false;
  return !Connected(r) || r.InWorld != 0;
}

void Tell_Both(std::int16_t giver, std::int16_t receiver, const std::string& text) {
  Move_Refuse(giver, text);
  // The receiver hears the refusal only when connected; a monster or NPC has no one to tell.
  if (Connected(PlayerAt(receiver))) Move_Refuse(receiver, text);
}

// The tests an administrator is spared; false when one refused.
bool Ordinary_Giver_May_Give(std::int16_t giver, std::int16_t receiver, const ItemRecord& item,
                             const clsPktMoveItem& request) {
  const PlayerRecord& g = PlayerAt(giver);
  const PlayerRecord& r = PlayerAt(receiver);
  const ItemDef& d = ItemDefOrBlank(item.ItemID);
  // The cell named in the request is measured as well as the receiver's own position, so aiming at
  // a far cell fails even when the receiver stands close.
  if (modMisc_Dist(g.Xpos, g.Ypos, request.Xpos(), request.Ypos()) > kGiveReach ||
      modMisc_Dist(g.Xpos, g.Ypos, r.Xpos, r.Ypos) > kGiveReach) {
    Move_Refuse(giver, "Move item failed. Too far.");
    return false;
  }
  // NoDrop blocks gifts only to connected receivers, so such items can still go to monsters and
  // NPCs.
  if (d.NoDrop != 0 && Connected(r)) {
    Move_Refuse(giver, "Move item failed. This item is a NOT GIVABLE.");
    return false;
  }
  if (d.OneAllowed != 0 && Connected(r) && modItem_Currently_Holding(receiver, item.ItemID, false)) {
    Tell_Both(giver, receiver, "You can only carry one of that item at any time.");
    return false;
  }
  // Exclusion is tested only when the item lists an excluded kind in ExcludeItem[1]. Unlike the
  // two checks above, it also applies to unconnected receivers.
  if (d.ExcludeItem[1] >= 1 && modItem_Check_Exclusion(receiver, item, false)) {
    Tell_Both(giver, receiver, "Give item failed: Excluded item.");
    return false;
  }
  return true;
}

bool Has_Empty_Slot(const PlayerRecord& p) {
  // Only slots 1 to 50 are searched; slot 0 is never counted as free.
  for (int s = 1; s <= 50; ++s) {
    if (p.Inventory[s].ItemID == 0) return true;
  }
  return false;
}

void Send_Received(std::int16_t receiver, std::int16_t slot) {
  ItemRecord& copy = PlayerAt(receiver).Inventory.at(slot);
  clsPktItemLocation message;
  message.ItemID(copy.ItemID);
  message.Index(slot);
  message.Quantity(copy.Quantity);
  message.Quality(modItem_Quality_Percent(copy));
  message.spot(kInventoryPut);
  message.MagicWeaponDamage(static_cast<std::uint8_t>(copy.MagicWeaponDamage));
  // The skill-bonus fields are filled only for an item that has a bonus; otherwise they keep the
  // message's defaults.
  if (modItem_Got_Skill_Bonus(copy) != 0) {
    message.SkillBonusID(static_cast<std::uint8_t>(copy.Data1));
    message.SkillBonusValue(copy.Data2);
    message.SpellID(static_cast<std::uint8_t>(copy.Data3));
  }
  Send_Data(PlayerAt(receiver).ConnectionIndex, message.Outgoing(), -1, -1);
}

}  // namespace

void Move_Give(std::int16_t giver, const clsPktMoveItem& request) {
  const std::int32_t slot = request.iIndex();
  const std::int16_t receiver = request.pIndex();
  // A copy is taken so the checks and the texts at the end still see the stack after the giver's
  // slot has been cleared.
  const ItemRecord item = PlayerAt(giver).Inventory.at(slot);
  PlayerAt(receiver);  // a receiver outside the table is an error before anything changes
  if (item.ItemID == 0 || !Is_Receiver(giver, receiver)) return;
  const PlayerRecord& g = PlayerAt(giver);
  const PlayerRecord& r = PlayerAt(receiver);
  // A super administrator without ultra rights is refused before any other test. The tests expect
  // this even for an adjacent receiver.
  if (g.SuperAdmin != 0 && g.UltraAdmin == 0) {
    Move_Refuse(giver, "@@ cannot give players items");
    return;
  }
  if (r.Zpos != g.Zpos) {
    Move_Refuse(giver, "Move item failed. Too far.");
    return;
  }
  // Givers with Admin set skip reach, NoDrop, OneAllowed and exclusion, which is why the tests can
  // give from (30,30). The refusal of plain administrator receivers comes after these checks, so
  // an ordinary giver who is out of reach hears "Too far" first.
  if (g.Admin == 0 && !Ordinary_Giver_May_Give(giver, receiver, item, request)) return;
  if (r.Admin != 0 && r.SuperAdmin == 0) {
    Move_Refuse(giver, "Admins may not recieve items");
    return;
  }
  if (!Connected(r)) {
    // The requested quantity matters only on this path; 0 or less means the whole stack.
    std::int32_t qty = request.Qty();
    if (qty < 1) qty = item.Quantity;
    modMonster_Give_Item(giver, slot, qty, receiver);
    return;
  }

  // The whole stack changes hands, so the whole stack is what is weighed,
  // carried and told.
  const std::int32_t qty = item.Quantity;
  // What a container holds counts toward the receiver's burden, as it counts in the giver's.
  const std::int32_t contents = item.ContainerIndex > 0 ? Containers.at(item.ContainerIndex).ItemTotal : 0;
  const std::string giverName = g.Name.Trimmed();
  const std::string receiverName = r.Name.Trimmed();
  // In the tests, a receiver at 90 of 100 accepts ten coins and reaches exactly 100, while one at
  // 91 is refused.
  if (!modItem_Check_Burden(receiver, item.ItemID, qty, -1, contents)) {
    Move_Refuse(giver, std::string("Move item failed. ").append(receiverName).append(" is over burdened."));
    Move_Refuse(receiver, std::string(giverName).append(" cannot give you an item. You are over burdened."));
    return;
  }
  // This check follows the burden check, so a receiver who is both full and overloaded is told
  // only about the burden.
  if (!Has_Empty_Slot(r)) {
    Move_Refuse(giver, std::string("Move item failed. ").append(receiverName).append(" has too many items."));
    Move_Refuse(receiver, std::string(giverName).append(" cannot give you an item. You have too many items."));
    return;
  }

  ItemRecord copy = item;
  // Ownership is cleared on every gift. The NoDegrade and NotMovable marks are cleared only when a
  // super administrator gives to someone who is not one.
  copy.OwnerUUID = 0;
  if (g.SuperAdmin != 0 && r.SuperAdmin == 0) {
    copy.NoDegrade = 0;
    copy.NotMovable = 0;
  }
  // The take message is sent while the slot still holds the item, before
  // modItem_Remove_From_Player empties it.
  modItem_Send_Item(giver, PlayerAt(giver).Inventory.at(slot), kInventoryTake, slot);
  modItem_Remove_From_Player(giver, slot, -1, -1, 0);
  // First empty slot, no stacking; the receiver's burden grows by the stack
  // and what a container in it holds, as the giver's fell by it.
  const std::int16_t s = modItem_Add_To_Player(receiver, copy, 0, 0);
  modItem_Change_Player_Carry_Image(giver, item.ItemID, 0);
  modItem_Change_Player_Carry_Image(receiver, item.ItemID, -1);
  modPlayer_Send_Stats2(receiver);
  // A slot number of 0 or less means no slot was reported, so no item message goes to the
  // receiver.
  if (s > 0) Send_Received(receiver, s);

  const std::string itemName = ItemDefOrBlank(item.ItemID).Name.Raw();
  Move_Refuse(receiver,
              std::string(giverName).append(" gave you ").append(std::to_string(qty)).append(" ").append(itemName));
  Move_Refuse(giver, std::string("You gave ")
                         .append(receiverName)
                         .append(" ")
                         .append(std::to_string(qty))
                         .append(" ")
                         .append(itemName));
  // Only gifts from givers with Admin set are logged; the tests check that an ordinary gift writes
  // no GIVENOTE line.
  if (g.Admin != 0) {
    Add_Log(std::string("GIVENOTE: ")
                .append(giverName)
                .append(" gave item ")
                .append(ItemDefOrBlank(item.ItemID).Name.Trimmed())
                .append(" to ")
                .append(receiverName));
  }
}
