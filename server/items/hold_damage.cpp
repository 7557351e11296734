/*
 * Adds up the HoldDamage of every harmful stack in inventory slots 1 to 50, optionally tells the
 * player about each one, then takes the sum from his life in one reduction. The sum is returned;
 * after an error it is whatever was summed before the error.
 */
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "players/life.h"
#include "players/player_record.h"

std::int16_t modItem_Hold_Damage(std::int16_t slot, std::int16_t announce) {
  std::int16_t total = 0;
  try {
    const PlayerRecord& p = PlayerAt(slot);
    // Each harmful stack hurts once, however many it holds; worn items do not.
    for (int s = 1; s <= 50; ++s) {
      const ItemDef& def = ItemDefOrBlank(p.Inventory[s].ItemID);
      if (def.HoldDamage <= 0) continue;
      if (announce != 0)
        Send_V_Text(p.ConnectionIndex,
                    def.Name.Trimmed()
                        .append(" you are carrying, hurts you for ")
                        .append(std::to_string(def.HoldDamage))
                        .append(" LIFE!"),
                    3, 0);
      total = Add16(total, def.HoldDamage);
    }
    // One reduction for all the stacks together, and none when nothing hurts.
    if (total > 0) modPlayer_Reduce_Life(slot, total, 0, 0);
  } catch (...) {
    // The error is logged and the partial sum is still returned.
    LogErrorLine("Error_modItem_Hold_Damage");
  }
  return total;
}
