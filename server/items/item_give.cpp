/*
 * Gives items to characters by creating each in the item pool, copying it into the inventory and
 * freeing the pool slot again, so the pool holds it only during the call. modItem_Give sets the
 * quantity itself. modItem_Give_All looks up a definition by name and hands one item to each
 * in-use, connected player. It then tells the issuer the count and logs the gift.
 */
#include "items/item_give.h"

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kInventorySpot = 2;

// Makes the item in the pool, hands a copy to the character and frees the
// pool slot again: the inventory keeps items outside the pool.
void Hand_Over(std::int16_t slot, std::int16_t itemID, const std::int32_t* quantity, bool send) {
  const std::int32_t k = modItem_Create_Item(itemID, 0);
  // 0 means creation failed, so nothing is given or sent.
  if (k == 0) return;
  // A null quantity keeps the 1 that creation set.
  if (quantity != nullptr) Items.at(k).Quantity = *quantity;
  const std::int16_t into = modItem_Add_To_Player(slot, Items.at(k), -1, 0);
  // Only a returned inventory slot from 1 to 50 is sent; other values send nothing.
  if (send && into >= 1 && into <= 50) {
    modItem_Send_Item(slot, PlayerAt(slot).Inventory.at(into), kInventorySpot, into);
  }
  // The pool slot is freed whatever the hand-over returned.
  modItem_Del_Item(k, 0);
}

}  // namespace

void modItem_Give(std::int16_t PlayerSlot, std::int16_t ItemID, std::int32_t Quantity, bool Send) {
  Guard("modItem_Give", [&] { Hand_Over(PlayerSlot, ItemID, &Quantity, Send); });
}

void modItem_Give_All(std::int16_t index, const std::string& text) {
  Guard("modItem_Give_All", [&] {
    const std::int16_t id = modItemDef_ItemID(TrimBlanks(Text_Rest(text, 9)));
    // An id of 0 or below means no definition matched the name.
    if (id <= 0) {
      Send_V_Text(index, "Item not found", kTextOrange, 0);
      return;
    }
    const std::string name = ItemDefs.at(id).Name.Trimmed();
    int given = 0;
    // Players are counted after each hand-over, whether or not creation succeeded.
    for (int s = 1; s <= Player.Upper(); ++s) {
      if (Player(s).InUse == 0 || Player(s).ConnectionIndex == NoConnection) continue;
      Hand_Over(static_cast<std::int16_t>(s), id, nullptr, true);
      ++given;
    }
    Send_V_Text(index, std::to_string(given) + " players given " + name, kTextOrange, 0);
    Add_Log("GIVE_ALL_NOTE: " + PlayerAt(Command_Slot(index)).Name.Trimmed() + " gave " + name);
  });
}
