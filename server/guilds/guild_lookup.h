// Guilds found by name, and a character's rank in his guild.
#pragma once

#include <cstdint>
#include <string>

// The number of the first live guild whose name, trimmed, matches the trimmed
// name in any letter case; 0 when none does. Disbanded guilds are skipped, so
// their names are free again.
std::int32_t modGuild_Get_UUID(const std::string& name);

// The rank of the character in slot in his own guild: 10 for its owner, else
// the rank of the first member entry holding his UUID, else 0.
std::int16_t modGuild_Get_Rank(std::int16_t slot);
