/*
 * Characters hand goods to two kinds of NPC. An export NPC pays gold for a stack that exactly
 * matches one of its definition's ten export slots. Each sale raises that slot's count on the
 * monster record, lowering later prices to a floor of a tenth, and modMonster_Process_Export
 * lowers each count by one a day. A trading NPC takes goods of its groups for nothing through
 * Npc_Take_Into_Pack. Both tell the giver first and then remove his whole stack with
 * Take_From_Giver.
 */
#include "npcs/npc_exports.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/economy.h"
#include "items/carried_items.h"
#include "items/carried/equip_spots.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/map/item_messages.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/wildlife.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kColour = kTextOrange;
// NPC packs are scanned over slots 1..50.
constexpr int kPackSlots = 50;
constexpr int kLastListSlot = 9;
// Passed to modItem_Pay_Gold as the log line it uses.
constexpr char kNoCoinWarning[] = "WARNING_modMonster_Export_Item : iIndex = 0";

void Tell(const PlayerRecord& giver, const std::string& text) { Send_V_Text(giver.ConnectionIndex, text, kColour, 0); }

// The giver's whole stack leaves his pack; the client is told first.
void Take_From_Giver(std::int16_t giver, std::int32_t k) {
  ItemRecord& item = PlayerAt(giver).Inventory[k];
  // The id is copied first because item refers to the pack slot being removed.
  const std::int16_t id = item.ItemID;
  modItem_Send_Item(giver, item, InventoryTakeCode, k);
  modItem_Remove_From_Player(giver, k, -1, -1, 0);
  modItem_Change_Player_Carry_Image(giver, id, 0);
}

}  // namespace

bool Npc_Take_Into_Pack(PlayerRecord& npc, const ItemRecord& item) {
  if (ItemDefs.at(item.ItemID).Stackable != 0) {
    for (int s = 1; s <= kPackSlots; ++s) {
      ItemRecord& held = npc.Inventory[s];
      // Stacks with a bonus (Data1) or a spell (Data3) are never merged into.
      if (held.ItemID != item.ItemID || held.Data1 != 0 || held.Data3 != 0) continue;
      // The sum is taken in 64 bits so it cannot overflow. A sum reaching the limit is not merged:
      // 100 + 50 with a limit of 150 takes a new slot.
      if (static_cast<std::int64_t>(held.Quantity) + item.Quantity >= Settings.ITEMSTACKLIMIT) continue;
      held.Quantity += item.Quantity;
      return true;
    }
  }
  for (int s = 1; s <= kPackSlots; ++s) {
    if (npc.Inventory[s].ItemID != 0) continue;
    // The whole record is copied, keeping its bonus, spell and quantity.
    npc.Inventory[s] = item;
    return true;
  }
  return false;
}

void modMonster_Export_Item(std::int16_t giver, std::int32_t k, std::int32_t, std::int16_t npc) {
  Guard("modMonster_Export_Item", [&] {
    const PlayerRecord& g = PlayerAt(giver);
    const ItemRecord& item = g.Inventory.at(k);
    const PlayerRecord& n = PlayerAt(npc);
    const MonsterDef& def = MonsterDefs.at(n.MonsterNo);
    const std::string itemName = ItemDefs.at(item.ItemID).Name.Trimmed();
    const std::string quantity = std::to_string(item.Quantity);
    int slot = -1;
    // The first slot matching both the item and its exact quantity is used.
    for (int s = 0; s <= kLastListSlot && slot < 0; ++s) {
      if (def.ExportQty[s] == item.Quantity && def.ExportItem[s] == item.ItemID) slot = s;
    }
    if (slot < 0) return Tell(g, n.Name.Trimmed() + " does NOT export " + quantity + " " + itemName);
    MonsterRecord& m = Monsters.at(n.MonsterIndex);
    // The price falls by the degrade step per earlier sale; for example 1000 - 3 × 100 = 700.
    std::int32_t price =
        Sub32(def.ExportPrice[slot], Mul32(m.ExportCount[slot], def.ExportDegradePrice[slot]));
    // A count already at 255 stops the sale here: nothing paid, nothing taken.
    m.ExportCount[slot] = CByte(m.ExportCount[slot] + 1);
    const double floor = def.ExportPrice[slot] / 10.0;
    // The floor is a tenth of the base price, converted by CInt32, which the tests show turns 2.5
    // into 2, 3.5 into 4 and 1.5 into 2. It also lifts a negative price: 25 - 3 × 25 = -50 becomes
    // 2.
    if (floor > price) price = CInt32(floor);
    // Paid in stacks the pack can hold, so the giver gets what he is told.
    modItem_Pay_Gold(giver, price, kNoCoinWarning);
    Tell(g, "You export to " + n.Name.Trimmed() + " " + quantity + " " + itemName + " and get " +
                std::to_string(price) + " gold.");
    // The stack leaves only after the payment and the text.
    Take_From_Giver(giver, k);
  });
}

void modMonster_NPC_Give(std::int16_t giver, std::int32_t k, std::int32_t, std::int16_t npc) {
  Guard("modMonster_NPC_Give", [&] {
    const PlayerRecord& g = PlayerAt(giver);
    const ItemRecord& item = g.Inventory.at(k);
    PlayerRecord& n = PlayerAt(npc);
    const MonsterDef& def = MonsterDefs.at(n.MonsterNo);
    const ItemDef& itemDef = ItemDefs.at(item.ItemID);
    bool trades = false;
    // The item is traded when any of the ten trade groups equals its group.
    for (int h = 0; h <= kLastListSlot && !trades; ++h) trades = def.TradeGroup[h] == itemDef.Group;
    if (!trades) return Tell(g, n.Name.Trimmed() + " does NOT trade " + itemDef.Name.Trimmed());
    // When the pack is full, nothing leaves the giver.
    if (!Npc_Take_Into_Pack(n, item)) return Tell(g, "No room on the trader!");
    Tell(g, "You give to " + n.Name.Trimmed() + " " + std::to_string(item.Quantity) + " " + itemDef.Name.Trimmed() +
                ".");
    Take_From_Giver(giver, k);
  });
}

void modMonster_Process_Export() {
  Guard("modMonster_Process_Export", [&] {
    for (int i = 1; i <= Monsters.Upper(); ++i) {
      MonsterRecord& m = Monsters.at(i);
      if (m.Active == 0) continue;
      for (int s = 0; s <= kLastListSlot; ++s) {
        // Counts never go below 0, and inactive monsters' counts do not recover.
        if (m.ExportCount[s] != 0) --m.ExportCount[s];
      }
    }
  });
}
