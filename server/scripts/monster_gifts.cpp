#include "scripts/monster_gifts.h"

#include "core/log/stub_trace.h"

// Stand-in until the script item, world and chat commands issue: the script's
// monster takes nothing, so the giver keeps the item.
void modPlotEvent_Give_Monster_Item(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_Give_Monster_Item");
}
