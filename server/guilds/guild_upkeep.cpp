// Guild upkeep is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "guilds/guild_upkeep.h"

#include "core/log/stub_trace.h"

void modGuild_Process() { Stub_Trace("modGuild_Process"); }
void modGuild_Process_X() { Stub_Trace("modGuild_Process_X"); }
void modGuild_Process_XP() { Stub_Trace("modGuild_Process_XP"); }
