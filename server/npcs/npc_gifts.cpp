#include "npcs/npc_gifts.h"

#include "core/log/stub_trace.h"

// Stand-in until the bought traders and mules issue: the creature takes nothing; it only leaves its name in the trace.
void modMonster_Give_Item(std::int16_t, std::int32_t, std::int32_t, std::int16_t) {
  Stub_Trace("modMonster_Give_Item");
}
