#include "guilds/jails_factions.h"

bool modMisc_Is_Faction_Land(std::int16_t) { return false; }
bool modGuild_Find_Nearest_Jail(std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&) { return false; }
