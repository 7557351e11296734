// Posts are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "moderation/posts.h"

#include "core/log/stub_trace.h"

void modPost_Init() { Stub_Trace("modPost_Init"); }
void modPost_Save() { Stub_Trace("modPost_Save"); }
void modPost_Process() { Stub_Trace("modPost_Process"); }
