// What administrators change on guilds.
#pragma once

#include <cstdint>
#include <string>

// Each takes the whole command text; a guild's name follows the keyword.
void modGuild_Fix(std::int16_t index, const std::string& text);
void modGuild_Extra_Land(std::int16_t index, const std::string& text);
void modGuild_TownCharge(std::int16_t index, const std::string& text);
void modGuild_TownClaim(std::int16_t index, const std::string& text);
// Kept for its keyword: the command does nothing.
void modGuild_Admin_Guild_NoWar(std::int16_t index, const std::string& text);
