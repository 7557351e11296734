#include "guilds/guild_store.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild record issue: guild.dat is neither read nor written; each only leaves its name in the trace.
void modGuild_Init() { Stub_Trace("modGuild_Init"); }
void modGuild_Save() { Stub_Trace("modGuild_Save"); }
