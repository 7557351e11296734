// The proximity rule every use kind asks: the items a rule wants near its
// user, on the ground around him or in his pack.
#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kRefusalColour = 6;

bool On_The_Ground(std::int16_t item, std::int16_t range, std::int16_t x, std::int16_t y, std::int16_t level) {
  for (int dx = -range; dx <= range; ++dx) {
    for (int dy = -range; dy <= range; ++dy) {
      const auto cx = static_cast<std::int16_t>(x + dx), cy = static_cast<std::int16_t>(y + dy);
      if (Map_Check(cx, cy, level) == 0) continue;
      const std::int32_t there = MapItems.at(cx, cy, level);
      if (there != 0 && Items.at(there).ItemID == item) return true;
    }
  }
  return false;
}

// A user without a connection (a monster opening a door) has no pack to
// search through it: what the ground lacks counts as there.
bool In_The_Pack(std::int16_t connection, std::int16_t item) {
  if (connection == NoConnection) return true;
  const PlayerRecord& p = PlayerAt(ClientAt(connection).PlayerIndex);
  for (int slot = 1; slot <= 50; ++slot) {
    if (p.Inventory.at(slot).ItemID == item) return true;
  }
  return false;
}

bool Proximity_Met(std::int16_t connection, std::int16_t useID, std::int16_t x, std::int16_t y, std::int16_t level) {
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  if (rule.HasProximity == 0) return true;
  for (std::size_t line = 0; line < rule.ProximityItem.size(); ++line) {
    const std::int16_t item = rule.ProximityItem[line];
    if (item == 0) continue;
    const std::int16_t range = rule.ProximityRange[line];
    if (On_The_Ground(item, range, x, y, level) || In_The_Pack(connection, item)) continue;
    Send_V_Text(connection,
                "Use item failed. A " + ItemDefs.at(item).Name.Trimmed() + " is required to be within " +
                    std::to_string(range) + " range",
                kRefusalColour, 0);
    return false;
  }
  return true;
}

}  // namespace

bool modItemUse_Check_Proximity(std::int16_t Connection, std::int16_t UseID, std::int16_t x, std::int16_t y,
                                std::int16_t level) {
  return Guard<bool>("modItemUse_Check_Proximity", true,
                     [&] { return Proximity_Met(Connection, UseID, x, y, level); });
}
