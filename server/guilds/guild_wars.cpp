#include "guilds/guild_wars.h"

CheckedGrid<std::uint8_t> GuildWarMatrix;
