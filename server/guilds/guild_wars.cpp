#include "guilds/guild_wars.h"

CheckedGrid<std::uint8_t> GuildWarMatrix;

#include "core/log/stub_trace.h"

// Stand-in until the guild bank, wars and upkeep issue: no kill is counted for a war; it only leaves its name in the trace.
void modGuild_Log_PK(std::int16_t, std::int16_t) { Stub_Trace("modGuild_Log_PK"); }
