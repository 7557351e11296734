/*
 * Administrator commands on guild records, each run inside Guard under its command's name.
 * modGuild_Fix finds the lowest in-use guild by its trimmed, upper-cased name, frees its land and
 * zeroes its land count and home parcel, but only for a character holding both admin flags.
 * modGuild_Extra_Land finds a guild through the name lookup and steps its extra land through 0 to
 * 3. The NoWar command does nothing.
 */
#include "guilds/guild_admin.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/guild_land.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// The lowest guild in use, disbanded or not, of that upper-cased name; 0 when none.
std::int32_t Guild_In_Use_Named(const std::string& name) {
  for (int id = 1; id <= guild.Upper(); ++id) {
    const GuildRecord& g = guild.at(id);
    if (g.InUse != 0 && UCaseAscii(g.Name.Trimmed()) == name) return id;
  }
  return 0;
}

}  // namespace

void modGuild_Fix(std::int16_t index, const std::string& text) {
  Guard("modGuild_Fix", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    // Both flags are needed; an admin who is not an ultra admin gets no reply.
    if (p.Admin == 0 || p.UltraAdmin == 0) return;
    const std::string name = UCaseAscii(TrimBlanks(Text_Rest(text, 10)));
    const std::int32_t id = Guild_In_Use_Named(name);
    if (id == 0) {
      Send_V_Text(index, "Guild not found: " + name, kTextOrange, 0);
      return;
    }
    // Other parcels carrying the guild's number keep it.
    modGuild_Free_Land(id);
    GuildRecord& g = guild.at(id);
    g.LandCount = 0;
    g.HomeParcelX = 0;
    g.HomeParcelY = 0;
  });
}

void modGuild_Extra_Land(std::int16_t index, const std::string& text) {
  Guard("modGuild_Extra_Land", [&] {
    // Everything behind the keyword is the name: the command takes no number.
    const std::string name = UCaseAscii(TrimBlanks(Text_Rest(text, 15)));
    const std::int32_t id = modGuild_Get_UUID(name);
    if (id == 0) {
      Send_V_Text(index, "Guild not found : " + name, kTextOrange, 0);
      return;
    }
    GuildRecord& g = guild.at(id);
    // The count wraps around: 0 to 1, 2 to 3, and 3 back to 0; a value above 3 also resets to 0.
    g.ExtraLand = static_cast<std::int16_t>(g.ExtraLand >= 3 ? 0 : g.ExtraLand + 1);
    Send_V_Text(index, "Guild extra land : " + std::to_string(g.ExtraLand), kTextPaleGreen, 0);
  });
}

void modGuild_Admin_Guild_NoWar(std::int16_t, const std::string&) {}
