#include "scripts/chat_listeners.h"

#include "core/log/stub_trace.h"

void modPlotEvent_RecordChat(std::int16_t, const std::string&) { Stub_Trace("modPlotEvent_RecordChat"); }
