#include "guilds/guild_wars.h"

CheckedGrid<std::uint8_t> GuildWarMatrix;

#include "core/log/stub_trace.h"

void modGuild_Log_PK(std::int16_t, std::int16_t) { Stub_Trace("modGuild_Log_PK"); }
