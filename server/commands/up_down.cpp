#include "commands/up_down.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "magic/warps.h"
#include "players/player_record.h"

namespace {

// Either kind of cave entrance leads both ways.
bool On_Cave_Entrance(const PlayerRecord& p) {
  const std::int32_t item = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
  if (item <= 0) return false;
  const std::int16_t kind = ItemDefs.at(Items.at(item).ItemID).Class;
  return kind == ItemClassCaveUp || kind == ItemClassCaveDown;
}

}  // namespace

void modMisc_Up_Down_Command(std::int16_t index, std::int16_t direction) {
  Guard("modMisc_Up_Down_Command", [&] {
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t x = p.Xpos;
    std::int16_t y = p.Ypos;
    if (p.Admin == 0 && p.SuperAdmin == 0 && !On_Cave_Entrance(p)) return;
    const std::int16_t level = direction == kClimbUp ? 0 : 1;
    modMagic_Do_Warp(slot, x, y, level, 0, -1, -1, 0);
  });
}
