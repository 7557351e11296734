/*
 * Decides whether a character may step onto a cave-class item by the level range stored in the
 * item's Data3 and Data4, and gives warp traps the same range test and text. Only cave entrances
 * and exits can refuse. A refusal sends its reason and returns false. An exception is logged with
 * its detail, and the step is then allowed unless a refusal had already been decided.
 */
#include "items/map/step_on_check.h"

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {
constexpr std::int32_t kNoUpperLimit = 32000;
constexpr std::int32_t kRefusalColor = 6;

// A highest of 0 means no limit: a range of 5..0 acts as 5..32000.
std::int32_t Highest(std::int32_t highest) { return highest == 0 ? kNoUpperLimit : highest; }
}  // namespace

bool Item_Level_Range_Passes(const PlayerRecord& mover, std::int32_t lowest, std::int32_t highest) {
  // Administrators pass any range, and 0..0 means the item has no restriction.
  if (mover.Admin != 0 || (lowest == 0 && highest == 0)) return true;
  // E.g. the range 0..10 refuses level 11, while 5..0 passes level 32000.
  return lowest <= mover.Level && mover.Level <= Highest(highest);
}

std::string Item_Level_Range_Text(std::int32_t lowest, std::int32_t highest) {
  return std::to_string(lowest).append(" to ").append(std::to_string(Highest(highest)));
}

bool modItem_Check_Item_Step_On(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level) {
  bool refused = false;
  // refused lives outside the guarded body, so a refusal stays a refusal even if sending its text
  // fails and the guard falls back to true.
  return GuardWith([](const std::string& d) { return "Error_modItem_Check_Item_Step_On : " + d; }, true,
                   [&]() -> bool {
                     if (Map_Check(x, y, level) == 0) return true;
                     const std::int32_t index = MapItems.at(x, y, level);
                     if (index == 0) return true;
                     const ItemRecord& item = Items.at(index);
                     const std::int16_t cls = ItemDefOrBlank(item.ItemID).Class;
                     // Other item classes never restrict a step.
                     if (cls != ItemClassCaveUp && cls != ItemClassCaveDown) return true;
                     const PlayerRecord& p = PlayerAt(slot);
                     if (Item_Level_Range_Passes(p, item.Data3, item.Data4)) return true;
                     refused = true;
                     Send_V_Text(p.ConnectionIndex,
                                 "Level restricted from " + Item_Level_Range_Text(item.Data3, item.Data4),
                                 kRefusalColor, 0);
                     return false;
                   }) &&
         !refused;
}
