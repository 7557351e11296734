/*
 * Uses up one shot of a player's readied ammunition inside Guard. The pieces per shot come from
 * the wielded weapon's definition, no more are taken than remain, and the burden drops by their
 * weight. The client is then sent the spot, with its own code for a spot still holding ammunition
 * and one just emptied, followed by the stats.
 */
#include "combat/ammunition.h"

#include <algorithm>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/effective_values.h"
#include "players/player_record.h"

namespace {
constexpr std::int32_t kAmmoShown = 29, kAmmoEmptied = 30;
}

void modPlayer_Reduce_Ammo(std::int16_t slot) {
  Guard("modPlayer_Reduce_Ammo", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.Ammo.ItemID == 0) return;
    const std::int32_t shot = p.Weapon.ItemID != 0 ? ItemDefs.at(p.Weapon.ItemID).AmmoUse : 1;
    // The burden follows the pieces that were there to take, not the shot.
    const std::int32_t taken = std::clamp<std::int32_t>(p.Ammo.Quantity, 0, shot);
    p.Ammo.Quantity = Sub32(p.Ammo.Quantity, taken);
    // The burden is floored at 0, so it can never go negative.
    p.Burden = std::max<std::int32_t>(Sub32(p.Burden, Mul16(taken, ItemDefs.at(p.Ammo.ItemID).Burden)), 0);
    if (p.Ammo.Quantity > 0) {
      modItem_Send_Item(slot, p.Ammo, kAmmoShown, 0);
    } else {
      // Sent while the record still names the ammunition, before the spot is blanked.
      modItem_Send_Item(slot, p.Ammo, kAmmoEmptied, 0);
      p.Ammo = BlankItem;
    }
    modPlayer_Send_Stats2(slot);
  });
}
