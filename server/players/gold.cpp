// Stand-in until carried gold is built: takes the gold from the pack's stacks but does not re-send them.
#include "players/gold.h"

#include <algorithm>

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "items/item_record.h"
#include "players/player_record.h"

std::int16_t modPlayer_Reduce_Gold(std::int16_t slot, std::int32_t amount) {
  return Guard<std::int16_t>("modPlayer_Reduce_Gold", 0, [&]() -> std::int16_t {
    PlayerRecord& p = Player.at(slot);
    // The count is kept in 64 bits so that many full stacks cannot overflow the sum before it is
    // compared with amount.
    std::int64_t carried = 0;
    for (const ItemRecord& item : p.Inventory.items) {
      if (item.ItemID != 0 && item.ItemID == GoldItemID) carried += item.Quantity;
    }
    // The total is checked before anything is taken, so a short purse leaves every stack as it
    // was.
    if (carried < amount) return 0;
    std::int64_t owed = amount;
    for (ItemRecord& item : p.Inventory.items) {
      if (owed <= 0) break;
      if (item.ItemID == 0 || item.ItemID != GoldItemID) continue;
      const std::int64_t take = std::min<std::int64_t>(owed, item.Quantity);
      item.Quantity = static_cast<std::int32_t>(item.Quantity - take);
      owed -= take;
      // A stack emptied here becomes an empty record with ItemID 0, which frees its pack slot.
      if (item.Quantity == 0) item = ItemRecord{};
    }
    return -1;
  });
}
