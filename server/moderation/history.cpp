// Area history is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "moderation/history.h"

#include "core/log/stub_trace.h"

void modHistory_Init() { Stub_Trace("modHistory_Init"); }
void modHistory_Save() { Stub_Trace("modHistory_Save"); }
void modHistory_Clean() { Stub_Trace("modHistory_Clean"); }
void modHistory_Log(const std::string&, std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modHistory_Log"); }
