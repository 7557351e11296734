/*
 * Counts and pays gold: coin stacks are inventory items of class money and value 1, found in slots
 * 1 to 50. Reduce_Gold checks the total first and then walks the slots in order. It takes each
 * gold stack out whole through modItem_Remove_From_Player and adds back any remainder with
 * modItem_Add_To_Player, telling the client with spot codes 3 and 2.
 */
#include "items/gold.h"

#include <cstdint>
#include <limits>

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"

namespace {

// Spot codes carried in item location messages.
constexpr std::int32_t kPutInInventory = 2;
constexpr std::int32_t kTakeFromInventory = 3;

bool Is_Gold(const ItemRecord& item) {
  // A number outside the definition table reads as a blank definition, so it never counts as gold.
  const ItemDef& def = ItemDefOrBlank(item.ItemID);
  return item.ItemID != 0 && def.Class == ItemClassMoney && def.Value == 1;
}

}  // namespace

std::int32_t modPlayer_Total_Gold(std::int16_t Index) {
  return Guard<std::int32_t>("modPlayer_Total_Gold", 0, [&]() -> std::int32_t {
    const PlayerRecord& p = PlayerAt(Index);
    // Summed wide: fifty full stacks pass the 32-bit range.
    std::int64_t total = 0;
    for (int s = 1; s <= 50; ++s)
      if (Is_Gold(p.Inventory[s])) total += p.Inventory[s].Quantity;
    // A total above the 32-bit range is reported as the largest 32-bit value.
    return total > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(total);
  });
}

bool modPlayer_Reduce_Gold(std::int16_t Index, std::int32_t Amount) {
  return Guard<bool>("modPlayer_Reduce_Gold", false, [&]() -> bool {
    if (Amount < 0) return false;
    // Checked before any slot changes, so a refused payment changes nothing.
    if (modPlayer_Total_Gold(Index) < Amount) return false;
    std::int32_t owed = Amount;
    for (int s = 1; s <= 50; ++s) {
      PlayerRecord& p = PlayerAt(Index);
      ItemRecord& slot = p.Inventory[s];
      if (!Is_Gold(slot)) continue;
      std::int32_t taken = 0;
      // Owing 150 from stacks of 100 and 100: the first gives 100 (owed 50), the second gives 50
      // and keeps 50.
      if (slot.Quantity < owed) {
        taken = slot.Quantity;
        owed -= taken;
        slot.Quantity = 0;
      } else {
        taken = owed;
        slot.Quantity -= owed;
        owed = 0;
      }
      // The stack leaves whole (its weight with it) and what is left comes
      // back as a fresh add, which puts that weight back.
      ItemRecord rest = slot;
      modItem_Send_Item(Index, rest, kTakeFromInventory, s);
      // ExtraQuantity adds the taken coins back to the slot's lowered quantity, so the weight
      // removed is that of the whole original stack.
      modItem_Remove_From_Player(Index, s, 0, -1, taken);
      if (rest.Quantity > 0) {
        // StackFirst 0 sends the remainder to the first empty slot, which may be an earlier one.
        const std::int16_t back = modItem_Add_To_Player(Index, rest, 0, 0);
        if (back > 0) modItem_Send_Item(Index, PlayerAt(Index).Inventory[back], kPutInInventory, back);
      }
      if (owed <= 0) return true;
    }
    // Reached when Amount is 0, with no gold or after the first gold stack is taken out and put
    // back.
    return true;
  });
}
