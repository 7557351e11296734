/*
 * Applies surface water to every mover except water-bound monsters, and reports the class of the
 * item on a cell. Water_Allows first clears InWater and passes underground moves, fliers and dry
 * cells. It then looks at the item under the mover's current cell: a movable raft is dragged to
 * the target at one stamina, and a bridge keeps the mover dry. Shallow water, administrators and
 * deities pass; tame monsters without a faction are kept out of uncovered deep water, and anyone
 * still in water must pass modPlayer_In_Water.
 */
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "players/climb_swim.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/moves/move_rules.h"
#include "world/world_maps.h"

namespace {

constexpr int kSwimDepth = 5;  // shallower water is waded

bool Flies(const PlayerRecord& p) {
  return p.ConnectionIndex == NoConnection && MonsterDefs.at(p.MonsterNo).AirMove != 0;
}

// A raft or bridge on the target cell keeps the mover out of the water.
bool Covers(std::int16_t itemClass) { return itemClass == ItemClassRaft || itemClass == ItemClassBridge; }

}  // namespace

std::int16_t Item_Class_At(int x, int y, int level) {
  const std::int32_t item = MapItems.at(x, y, level);
  // 0 means the cell holds no item.
  if (item == 0) return 0;
  return ItemDefs.at(Items.at(item).ItemID).Class;
}

bool Water_Allows(std::int16_t slot, int x, int y, int level) {
  PlayerRecord& p = PlayerAt(slot);
  // The flag is cleared first, so every dry exit leaves 0.
  p.InWater = 0;
  if (level != 0 || Flies(p) || SurfaceWater.at(x, y) == 0) return true;
  p.InWater = -1;

  // Xpos and Ypos are still the origin, so this is the item the mover stands on.
  const std::int32_t under = MapItems.at(p.Xpos, p.Ypos, 0);
  const std::int16_t underClass = Item_Class_At(p.Xpos, p.Ypos, 0);
  const bool raftUnder = underClass == ItemClassRaft && ItemDefs.at(Items.at(under).ItemID).NotMovable == 0;
  if (raftUnder) {
    // The raft carries the mover and goes along with him.
    p.InWater = 0;
    // Each carried step costs one stamina, 7 to 6 in the tests.
    p.Stamina = Sub16(p.Stamina, 1);
    modPlayer_Send_Stats(slot);
    const std::int16_t fromX = p.Xpos, fromY = p.Ypos;
    // When the raft moves, its old cell is redrawn and the raft is announced at the target.
    if (modItem_Move_Item(under, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1) != 0) {
      modItem_Update_Item(under, fromX, fromY, 0, -1);
      modItem_Announce_Item(under, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, -1, 0);
    } else if (!Covers(Item_Class_At(x, y, 0))) {
      Send_V_Text(p.ConnectionIndex, "Your move is blocked", 6, 0);
      return false;
    }
  } else if (underClass == ItemClassBridge) {
    p.InWater = 0;
  }

  const bool covered = Covers(Item_Class_At(x, y, 0));
  if (covered) p.InWater = 0;
  const std::int16_t depth = SurfaceWater.at(x, y);
  // Depth 4 or less is waded; 5 or more goes on to the checks below.
  if (depth < kSwimDepth || p.Admin != 0 || p.Deity != 0) {
    p.InWater = 0;
    return true;
  }
  if (!covered && p.ConnectionIndex == NoConnection && p.TameGroup != 0 && p.FactionID == 0) return false;
  // Reaching here with InWater at 0 means cover, a carrying raft or a bridge underfoot, so no swim
  // roll is made.
  if (p.InWater == 0) return true;
  return modPlayer_In_Water(slot, depth) != 0;
}
