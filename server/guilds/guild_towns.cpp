// Guild towns and the owner's marks: GUILDTOWNCHARGE and GUILDTOWNCLAIM for
// the administrators, GUILDJAIL, GUILDSTORAGE and GUILDTAX for the owner.
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "guilds/guild_admin.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The guild named by the first comma field of the argument text, disbanded
// ones included, lowest slot first; nullptr after "Guild not found : ".
GuildRecord* Named_Guild(std::int16_t index, const std::string& name) {
  for (int g = 1; g <= guild.Upper(); ++g) {
    GuildRecord& r = guild.at(g);
    if (r.InUse != 0 && UCaseAscii(r.Name.Trimmed()) == name) return &r;
  }
  Say(index, "Guild not found : " + name);
  return nullptr;
}

std::string First_Field(const std::string& argument) {
  return UCaseAscii(TrimBlanks(modMisc_Parse(argument, 1, ',', 0)));
}

// The owner's cell copied into a mark of his guild.
void Set_Mark(std::int16_t index, const char* notOwner, const char* done, std::int16_t GuildRecord::*x,
              std::int16_t GuildRecord::*y, std::int16_t GuildRecord::*z) {
  const PlayerRecord& p = PlayerAt(Command_Slot(index));
  GuildRecord* g = Guild_Of_Owner(index, p, notOwner);
  if (g == nullptr) return;
  g->*x = p.Xpos;
  g->*y = p.Ypos;
  g->*z = p.Zpos;
  Say(index, done);
}

}  // namespace

void modGuild_TownCharge(std::int16_t index, const std::string& text) {
  Guard("modGuild_TownCharge", [&] {
    const std::string argument = Guild_Argument(text, 18);
    // A value that is no number raises before anything is looked up or said.
    const bool hasValue = text.find(',') != std::string::npos;
    const std::int32_t value = hasValue ? CInt32(ParseNumber(modMisc_Parse(argument, 2, ',', 0))) : -1;
    const std::string name = First_Field(argument);
    GuildRecord* g = Named_Guild(index, name);
    if (g == nullptr) return;
    if (hasValue && value >= 0) g->TownCharge = value;
    Say(index, name + " : Town Charge = " + std::to_string(g->TownCharge));
  });
}

void modGuild_TownClaim(std::int16_t index, const std::string& text) {
  Guard("modGuild_TownClaim", [&] {
    const std::string name = First_Field(Guild_Argument(text, 17));
    GuildRecord* g = Named_Guild(index, name);
    if (g == nullptr) return;
    g->TownClaim = g->TownClaim == 0 ? -1 : 0;
    Say(index, name + " : Town Claim = " + (g->TownClaim != 0 ? "True" : "False"));
  });
}

void modGuild_Jail(std::int16_t index) {
  Guard("modGuild_Jail", [&] {
    Set_Mark(index, "You must be the creator to set jail.", "Guild jail set.", &GuildRecord::JailX,
             &GuildRecord::JailY, &GuildRecord::JailZ);
  });
}

void modGuild_Storage(std::int16_t index) {
  Guard("modGuild_Storage", [&] {
    Set_Mark(index, "You must be the creator to set storage.", "Guild Storage set.", &GuildRecord::StorageX,
             &GuildRecord::StorageY, &GuildRecord::StorageZ);
  });
}

void modGuild_Tax(std::int16_t index, const std::string& text) {
  Guard("modGuild_Tax", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to set tax.");
    if (g == nullptr) return;
    if (text.size() > 10) {
      const double v = ParseNumber(std::string_view(text).substr(10));
      if (v >= 0 && v <= 100) {
        g->Tax = CSingle(v / 100);
      } else {
        Say(index, "Please use a number from 0 to 100");
      }
    }
    // Shown as a whole percentage with no digit at all for a rate of 0.
    const long percent = std::lround(static_cast<double>(g->Tax) * 100);
    Say(index, "Guild tax = " + (percent == 0 ? std::string() : std::to_string(percent)) + "%");
  });
}
