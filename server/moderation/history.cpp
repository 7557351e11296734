#include "moderation/history.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modHistory_Init() { Stub_Trace("modHistory_Init"); }
void modHistory_Save() { Stub_Trace("modHistory_Save"); }
void modHistory_Clean() { Stub_Trace("modHistory_Clean"); }
void modHistory_Log(const std::string&, std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modHistory_Log"); }
