#include "guilds/guild_lookup.h"

#include "base/text.h"
#include "core/log/stub_trace.h"
#include "guilds/guild_records.h"

// Stand-in until the guild record issue: guilds have no UUID of their own yet, so a guild's number stands for it.
std::int32_t modGuild_Get_UUID(const std::string& name) {
  Stub_Trace("modGuild_Get_UUID");
  const std::string wanted = UCaseAscii(TrimBlanks(name));
  for (int g = guild.Lower(); g <= guild.Upper(); ++g) {
    const GuildRecord& r = guild.at(g);
    if (r.InUse != 0 && UCaseAscii(r.Name.Trimmed()) == wanted) return g;
  }
  return 0;
}
