#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"

namespace {

constexpr std::int32_t kShowInSlot = 2;

}  // namespace

std::int32_t modItem_Pay_Gold(std::int16_t Index, std::int32_t Amount, const std::string& warning) {
  std::int32_t rest = std::max<std::int32_t>(Amount, 0);
  Guard("modItem_Pay_Gold", [&] {
    // A stack limit below 1 would never pay anything off: one coin a stack then.
    const std::int32_t stack = std::max<std::int32_t>(Settings.ITEMSTACKLIMIT, 1);
    while (rest > 0) {
      // A missing coin definition makes no coin either; the caller's line says so
      // once and the rest stays unpaid rather than being tried for ever.
      const bool coinDefined = GoldItemID > 0 && GoldItemID <= ItemDefs.Upper() && ItemDefs.at(GoldItemID).Defined != 0;
      const std::int32_t gold = coinDefined ? modItem_Create_Item(GoldItemID, 0) : 0;
      if (gold == 0) {
        Add_Log(warning);
        return;
      }
      const std::int32_t paid = std::min(rest, stack);
      Items.at(gold).Quantity = paid;
      rest -= paid;
      const std::int16_t at = modItem_Add_To_Player(Index, Items.at(gold), -1, 0);
      if (at > 0) modItem_Send_Item(Index, PlayerAt(Index).Inventory[at], kShowInSlot, at);
      modItem_Del_Item(gold, 0);
    }
  });
  return rest;
}
