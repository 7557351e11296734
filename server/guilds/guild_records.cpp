// Guilds are not built yet: the table stays empty and disbanding only leaves
// its name in the start-up trace; filled in with its subsystem.
#include "guilds/guild_records.h"

#include "core/log/stub_trace.h"

CheckedTable<GuildRecord> guild(1);

void modGuild_Destroy_DoIt(std::int32_t) { Stub_Trace("modGuild_Destroy_DoIt"); }
