#include "moderation/appeals.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modAppeal_Init() { Stub_Trace("modAppeal_Init"); }
void modAppeal_Save() { Stub_Trace("modAppeal_Save"); }
void modAppeal_Process() { Stub_Trace("modAppeal_Process"); }
