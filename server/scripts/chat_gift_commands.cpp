#include "scripts/chat_gift_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the script item, world and chat commands issue: each only leaves its name in the trace,
// and a test never holds.

void modPlotEvent_MonsterAcceptItem(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterAcceptItem"); }
void modPlotEvent_MonsterStopAcceptItem(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterStopAcceptItem"); }
void modPlotEvent_RecordChatOn(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_RecordChatOn"); }
void modPlotEvent_RecordChatOff(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_RecordChatOff"); }
void modPlotEvent_RecordChatReset(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_RecordChatReset"); }
std::int16_t modPlotEvent_IfPlayerChat(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfPlayerChat");
  return 0;
}
