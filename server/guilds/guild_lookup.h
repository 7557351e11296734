// Guilds found by name, for content files that name a guild.
#pragma once

#include <cstdint>
#include <string>

// The number of the in-use guild whose trimmed name matches, in any case; 0
// when none does.
std::int32_t modGuild_Get_UUID(const std::string& name);
