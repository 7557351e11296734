/*
 * Places an item with a character. It first looks for the first empty pack slot from 1 to 50. If
 * there is none, it looks for the nearest free ground tile within ten tiles on the character's
 * level. If that fails too, the item is given up and the character is warned.
 */
#include "items/add_to_player.h"

#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "world/world_maps.h"

std::int16_t modItem_Add_To_Player(std::int16_t Index, const ItemRecord& item, std::int16_t, std::int16_t) {
  PlayerRecord& p = PlayerAt(Index);
  for (int k = 1; k <= 50; ++k) {
    if (p.Inventory.at(k).ItemID != 0) continue;
    p.Inventory.at(k) = item;
    // An item placed in the pack loses any lifetime it had.
    p.Inventory.at(k).Lifetime = 0;
    // Admins carry no burden; everyone else gains the definition's burden times the quantity, for
    // example 3 times 2 gives 5 more.
    if (p.Admin == 0) p.Burden = Add32(p.Burden, Mul32(ItemDefs.at(item.ItemID).Burden, item.Quantity));
    modPlayer_Send_Stats2(Index);
    return static_cast<std::int16_t>(k);
  }
  // Ring r scans the full square of side 2r+1, so inner tiles are tested again, but a nearer ring
  // is always tried first.
  for (int r = 1; r <= 10; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        const auto x = static_cast<std::int16_t>(p.Xpos + dx), y = static_cast<std::int16_t>(p.Ypos + dy);
        // A tile is used only if Map_Check allows it and no map item already lies there at the
        // character's level.
        if (Map_Check(x, y, 0) == 0 || MapItems.at(x, y, p.Zpos) != 0) continue;
        const std::int32_t placed = modItem_Create_Item(item.ItemID, 0);
        // If creating the item fails, the next tile is tried.
        if (placed == 0) continue;
        Items.at(placed) = item;
        Items.at(placed).OwnerUUID = p.UUID;
        modItem_Add_Item(placed, x, y, p.Zpos);
        modItem_Announce_Item(placed, x, y, p.Zpos, -1, 0);
        Send_Text(p.ConnectionIndex, "Warning: no room on player. Item was placed on the ground.", 17);
        return -1;
      }
    }
  }
  Send_Text(p.ConnectionIndex, "Warning: no room on player, item may have been lost. Let an @@@ Admin know.", 17);
  return -1;
}
