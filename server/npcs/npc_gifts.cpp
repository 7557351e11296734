#include "npcs/npc_gifts.h"

#include "core/log/stub_trace.h"

void modMonster_Give_Item(std::int16_t, std::int32_t, std::int32_t, std::int16_t) {
  Stub_Trace("modMonster_Give_Item");
}
