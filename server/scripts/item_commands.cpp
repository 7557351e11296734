#include "scripts/item_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the script item, world and chat commands issue: each only leaves its name in the trace,
// and a test never holds.

void modPlotEvent_ItemAdd(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemAdd"); }
void modPlotEvent_ItemRemove(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemRemove"); }
void modPlotEvent_ItemData(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemData"); }
void modPlotEvent_ItemLock(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemLock"); }
void modPlotEvent_ItemGive(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemGive"); }
void modPlotEvent_ItemCount(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemCount"); }
void modPlotEvent_ItemGoto(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemGoto"); }
void modPlotEvent_ItemRemoveFromPlayer(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ItemRemoveFromPlayer"); }
void modPlotEvent_ReduceGold(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ReduceGold"); }
void modPlotEvent_ImproveItem(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_ImproveItem"); }
std::int16_t modPlotEvent_IfItemAt(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfItemAt");
  return 0;
}
std::int16_t modPlotEvent_IfItemIdAt(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfItemIdAt");
  return 0;
}
std::int16_t modPlotEvent_IfItemExists(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfItemExists");
  return 0;
}
