#include "moderation/rules.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modRule_Init() { Stub_Trace("modRule_Init"); }
void modRule_Save() { Stub_Trace("modRule_Save"); }
