// The guild table; it stays empty until guild.dat is read.
#include "guilds/guild_records.h"

#include "core/log/stub_trace.h"

CheckedTable<GuildRecord> guild(1);

// Stand-in until the guild record issue: it only leaves its name in the trace.
void modGuild_Destroy_DoIt(std::int32_t) { Stub_Trace("modGuild_Destroy_DoIt"); }
