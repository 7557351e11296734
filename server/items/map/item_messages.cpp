/*
 * Builds item location messages and sends them to client connections. Fill_Record copies the
 * fields every message shares. modItem_Send_Item sends one record under a place code to one
 * player's connection. modItem_Announce_Item and modItem_Update_Item walk every connection whose
 * client is in the world and choose by the cell in view. Each entry point catches any error and
 * logs a line, so callers are not reached by an exception.
 */
#include "items/map/item_messages.h"

#include <cstdlib>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "items/carried/equip_spots.h"
#include "items/item_pool.h"
#include "items/item_views.h"
#include "items/trade/secure_trade.h"
#include "players/player_record.h"
#include "players/player_view.h"
#include "protocol/messages/location_messages.h"

namespace {

// Spot code 1 shows the item on the map, and 0 tells that the item at Index has gone.
constexpr std::int64_t kSpotOnMap = 1;
constexpr std::int64_t kSpotGone = 0;

// The fields every item location message takes from the record.
void Fill_Record(clsPktItemLocation& message, ItemRecord& item, std::int64_t quantity) {
  message.ItemID(item.ItemID);
  message.Quantity(quantity);
  message.MagicWeaponDamage(item.MagicWeaponDamage);
  // modItem_Got_Skill_Bonus takes the record by reference. The tests show it clearing an
  // out-of-range bonus on the record itself. Without a bonus the three fields keep their defaults.
  if (modItem_Got_Skill_Bonus(item) != 0) {
    message.SkillBonusID(item.Data1);
    message.SkillBonusValue(item.Data2);
    message.SpellID(item.Data3);
  }
}

}  // namespace

void modItem_Send_Item(std::int16_t PlayerSlot, ItemRecord& Item, std::int32_t Spot, std::int32_t Index) {
  try {
    clsPktItemLocation message;
    message.Index(Index);
    message.spot(Spot);
    Fill_Record(message, Item, Item.Quantity);
    Send_Data(PlayerAt(PlayerSlot).ConnectionIndex, message.Outgoing(), -1, -1);
    // Every change to an inventory slot is sent through here, so this is
    // where a trade hears of a change to an offered stack.
    if (Spot == InventoryPutCode || Spot == InventoryTakeCode) modPlayer_Secure_Trade_Slot_Changed(PlayerSlot, Index);
  } catch (...) {
    LogErrorLine("Error_modItem_Send_Item");
  }
}

void modItem_Announce_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t Mover,
                           std::int16_t NoDisplay) {
  try {
    ItemRecord& item = Items.at(Index);
    clsPktItemLocation message;
    message.Index(Index);
    message.spot(kSpotOnMap);
    message.NoDisplay(NoDisplay);
    // A map item may hold a negative quantity; clients get its absolute value, so -7 goes out as
    // 7.
    Fill_Record(message, item, std::llabs(static_cast<long long>(item.Quantity)));
    for (std::int16_t connection = 1; connection <= kMaxConnections; ++connection) {
      const ClientRecord& c = ClientAt(connection);
      if (c.ClientState != ClientInWorld) continue;
      const std::int16_t p = c.PlayerIndex;
      if (modItem_Is_Visible(p, item) == 0) continue;
      // Example: a mover now at 51 who last stood at 50 gets x raised by 1. An item at 57 is then
      // placed as if at 58, seven columns from him, which is where it lies in the window around
      // 50.
      int x = X, y = Y;
      if (p == Mover) {
        // The mover's client still draws the window of his last place.
        const PlayerRecord& m = PlayerAt(p);
        x -= m.OldXpos - m.Xpos;
        y -= m.OldYpos - m.Ypos;
      }
      std::int16_t column = 0, row = 0;
      // Cells outside this character's window are skipped; column and row are positions within
      // that window.
      if (modPlayer_World_To_Local(p, x, y, Z, column, row) == 0) continue;
      message.Xpos(column);
      message.Ypos(row);
      Send_Data(connection, message.Outgoing(), -1, -1);
    }
  } catch (...) {
    LogErrorLine("Error_modItem_Add_Item : " + CurrentErrorDescription());
  }
}

void modItem_Update_Item(std::int32_t Index, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t NoDisplay) {
  try {
    clsPktItemLocation message;
    message.Index(Index);
    message.spot(kSpotGone);
    message.NoDisplay(NoDisplay);
    for (std::int16_t connection = 1; connection <= kMaxConnections; ++connection) {
      const ClientRecord& c = ClientAt(connection);
      if (c.ClientState != ClientInWorld) continue;
      // No item fields and no visibility check: characters never shown a hidden item still hear of
      // its removal.
      if (modPlayer_In_View(c.PlayerIndex, X, Y, Z) != 0) Send_Data(connection, message.Outgoing(), -1, -1);
    }
  } catch (...) {
    LogErrorLine("Error_modItem_Update_Item");
  }
}
