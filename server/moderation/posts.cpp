#include "moderation/posts.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modPost_Init() { Stub_Trace("modPost_Init"); }
void modPost_Save() { Stub_Trace("modPost_Save"); }
void modPost_Process() { Stub_Trace("modPost_Process"); }
