// Deities: the karma a deity pays for the building commands, and the deity
// that holds a player.
#pragma once

#include <cstdint>
#include <string>

// True when the caller may go on with a command of that karma cost. A deity
// under DEITYRULES pays it from his karma, or is told "This action costs "
// cost " Karma!" and gets false; everyone else pays nothing.
bool modMisc_Deity_Karma_Use(std::int16_t index, std::int16_t cost);
// "GAWD name[,n]": shows or changes the deity that holds a player.
void modMisc_Gawd(std::int16_t index, const std::string& text);
// "DEITY name[,n]": toggles an online player's deity flag and optionally sets his deity.
void modMisc_Deity(std::int16_t index, const std::string& text);
