#include "guilds/guild_admin.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild administration issue: no guild changes; each only leaves its name
// in the trace.
void modGuild_Fix(std::int16_t, const std::string&) { Stub_Trace("modGuild_Fix"); }
void modGuild_Extra_Land(std::int16_t, const std::string&) { Stub_Trace("modGuild_Extra_Land"); }

void modGuild_Admin_Guild_NoWar(std::int16_t, const std::string&) {}
