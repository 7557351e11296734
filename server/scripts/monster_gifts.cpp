/*
 * Hands a character's whole pack stack to a script's monster that already carries the same item,
 * then starts the event that armed the monster. An item the monster holds none of is refused with
 * a message, and nothing moves. On acceptance the quantity joins the monster's first matching
 * stack, and that stack takes the giver's UUID in Data5. The giver's slot is then sent, emptied,
 * and his carried image updated.
 */
#include "scripts/monster_gifts.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"

namespace {

constexpr int kInventorySlots = 50;
constexpr std::int32_t kSpotTaken = 3;

}  // namespace

void modPlotEvent_Give_Monster_Item(std::int16_t giver, std::int32_t k, std::int16_t monsterSlot) {
  Guard("modPlotEvent_Give_Monster_Item", [&] {
    if (k < 1 || k > kInventorySlots) return;
    // A copy, since the slot is emptied below while its item and quantity are still needed.
    const ItemRecord given = Player.at(giver).Inventory[static_cast<int>(k)];
    if (given.ItemID == 0) return;
    const std::int16_t connection = Player.at(giver).ConnectionIndex;
    PlayerRecord& monster = Player.at(monsterSlot);
    const std::string name = monster.Name.Trimmed();
    int stock = 0;
    // The first slot holding the item wins; the loop stops as soon as stock is set.
    for (int i = 1; i <= kInventorySlots && stock == 0; ++i) {
      if (monster.Inventory[i].ItemID == given.ItemID) stock = i;
    }
    if (stock == 0) {
      Send_V_Text(connection, name + " does not accept this item.", kTextOrange, 0);
      return;
    }
    Send_V_Text(connection,
                "You give " + name + " " + std::to_string(given.Quantity) + " " +
                    ItemDefs.at(given.ItemID).Name.Trimmed(),
                kTextOrange, 0);
    // The whole stack goes, whatever quantity the request named.
    ItemRecord& kept = monster.Inventory[stock];
    kept.Quantity = Add32(kept.Quantity, given.Quantity);
    kept.Data5 = Player.at(giver).UUID;
    modItem_Send_Item(giver, Player.at(giver).Inventory[static_cast<int>(k)], kSpotTaken, k);
    modItem_Remove_From_Player(giver, k, -1, -1, 0);
    modItem_Change_Player_Carry_Image(giver, given.ItemID, 0);
    // Only the start of the event that armed the monster runs: a slot that
    // emptied or went to another event since runs nothing.
    const std::int16_t e = Player.at(monsterSlot).AcceptItem;
    if (e < 1 || e > ScriptEvents.Upper()) return;
    const ScriptEvent& armed = ScriptEvents(e);
    if (armed.InUse == 0 || armed.StartNumber != Player.at(monsterSlot).AcceptItemStart) return;
    modPlotEvent_Process_X(e);
  });
}
