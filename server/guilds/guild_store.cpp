// Guilds are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "guilds/guild_store.h"

#include "core/log/stub_trace.h"

void modGuild_Init() { Stub_Trace("modGuild_Init"); }
void modGuild_Save() { Stub_Trace("modGuild_Save"); }
