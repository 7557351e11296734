/*
 * Answers questions about the map item on one cell, with -1 for yes and 0 for no: whether sight
 * passes, whether it gives a profile bonus, whether it blocks a mover and whether surface may grow
 * there. An empty cell blocks neither sight, movement nor growth. On an exception, the sight and
 * movement tests answer as blocked and the growth test as no growth.
 */
#include "items/map/item_cell_tests.h"

#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"

std::int16_t modItem_Open_Sight(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t viewer) {
  try {
    // Viewer -1 means no particular viewer; an administrator sees through everything.
    if (viewer != -1 && PlayerAt(viewer).Admin != 0) return -1;
    const std::int32_t index = MapItems.at(x, y, level);
    if (index == 0) return -1;
    const ItemRecord& item = Items.at(index);
    // An item whose Data2 is -1 never blocks sight, whatever its definition.
    if (item.Data2 == -1) return -1;
    const ItemDef& def = ItemDefs.at(item.ItemID);
    // Sight is blocked only by an item that blocks movement and does not open the sight line.
    if (def.OpenSightLine != 0 || def.BlockMovement == 0) return -1;
    return 0;
  } catch (...) {
    LogErrorLine("Error_modItem_Open_Sight : " + CurrentErrorDescription());
    return 0;
  }
}

std::int16_t modItem_Profile_Bonus(std::int16_t x, std::int16_t y, std::int16_t level) {
  return Guard<std::int16_t>("modItem_Profile_Bonus", 0, [&]() -> std::int16_t {
    const std::int32_t index = MapItems.at(x, y, level);
    if (index == 0) return 0;
    return ItemDefOrBlank(Items.at(index).ItemID).ProfileBonus != 0 ? -1 : 0;
  });
}

std::int16_t modItem_Block(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t mover) {
  try {
    bool character = false;
    // Mover -1 is tested against the item alone. Administrators and deities pass everything, and a
    // monster (no connection) whose kind moves through the air passes too.
    if (mover != -1) {
      const PlayerRecord& p = PlayerAt(mover);
      if (p.Admin != 0 || p.Deity != 0) return 0;
      character = p.ConnectionIndex != NoConnection;
      if (!character && MonsterDefs.at(p.MonsterNo).AirMove != 0) return 0;
    }
    const std::int32_t item = MapItems.at(x, y, level);
    if (item == 0) return 0;
    const ItemDef& def = ItemDefs.at(Items.at(item).ItemID);
    if (def.BlockMovement == 0) return 0;
    // DoNotBlockPlayer lets only connected characters through, never monsters.
    return (character && def.DoNotBlockPlayer != 0) ? 0 : -1;
  } catch (...) {
    // When in doubt nobody walks through.
    LogErrorLine("Error_modItem_Block : " + CurrentErrorDescription() + " : stage=0");
    return -1;
  }
}

std::int16_t modItem_AllowSurfaceGrowth(std::int16_t x, std::int16_t y, std::int16_t level) {
  try {
    const std::int32_t index = MapItems.at(x, y, level);
    if (index == 0) return -1;
    const ItemDef& def = ItemDefs.at(Items.at(index).ItemID);
    // Only a wall without AllowSurfaceGrowth stops growth; any other item allows it.
    return (def.Class == ItemClassWall && def.AllowSurfaceGrowth == 0) ? 0 : -1;
  } catch (...) {
    LogErrorLine("Error_modItem_AllowSurfaceGrowth : " + CurrentErrorDescription() + " : stage=0");
    return 0;
  }
}
