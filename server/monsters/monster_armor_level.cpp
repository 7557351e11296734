#include "monsters/monster_armor_level.h"

#include "core/log/stub_trace.h"

// Stand-in until the monster item actions and definition look-ups issue: a definition adds no level; it leaves its name in the trace.
std::int16_t modMonster_Type_Armor_Level(std::int16_t, std::int16_t) {
  Stub_Trace("modMonster_Type_Armor_Level");
  return 0;
}
