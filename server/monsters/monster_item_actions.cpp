#include "monsters/monster_item_actions.h"

#include "core/log/stub_trace.h"

// Stand-ins until the monster item actions and definition look-ups issue: no item is found or moved; each leaves its name in the trace.
std::int32_t modMonster_Find_Item(std::int16_t) {
  Stub_Trace("modMonster_Find_Item");
  return 0;
}
bool modMonster_Move_Item(std::int16_t, std::int32_t) {
  Stub_Trace("modMonster_Move_Item");
  return false;
}
