#include "scripts/chat_listeners.h"

#include "core/log/stub_trace.h"

// Stand-in until the script item, world and chat commands issue: a spoken line reaches no script; it only leaves its name in the trace.
void modPlotEvent_RecordChat(std::int16_t, const std::string&) { Stub_Trace("modPlotEvent_RecordChat"); }
