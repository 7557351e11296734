// Stand-ins until monster item actions are built: no item is found or moved; each call leaves its name in the trace.
#include "monsters/monster_item_actions.h"

#include "core/log/stub_trace.h"

std::int32_t modMonster_Find_Item(std::int16_t) {
  Stub_Trace("modMonster_Find_Item");
  return 0;
}
bool modMonster_Move_Item(std::int16_t, std::int32_t) {
  Stub_Trace("modMonster_Move_Item");
  return false;
}
