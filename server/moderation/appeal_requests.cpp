#include "moderation/appeal_requests.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modAppeal_Send_All(std::int16_t) { Stub_Trace("modAppeal_Send_All"); }
void modAppeal_Add(std::int16_t, const clsPktAppeal&) { Stub_Trace("modAppeal_Add"); }
void modAppeal_Delete(std::int16_t, std::int16_t) { Stub_Trace("modAppeal_Delete"); }
