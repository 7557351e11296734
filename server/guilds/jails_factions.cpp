#include "guilds/jails_factions.h"

#include "core/log/stub_trace.h"

// Stand-in until the land issue: no land is a faction's; it only leaves its name in the trace.
bool modMisc_Is_Faction_Land(std::int16_t) {
  Stub_Trace("modMisc_Is_Faction_Land");
  return false;
}
// Stand-in until the guild towns, guild NPCs and apartments issue: no jail is found; it leaves its name in the trace.
bool modGuild_Find_Nearest_Jail(std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&) {
  Stub_Trace("modGuild_Find_Nearest_Jail");
  return false;
}
