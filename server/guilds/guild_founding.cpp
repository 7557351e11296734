// Founding a guild (GUILDCREATE) and disbanding one (GUILDDESTROY, the monthly
// upkeep, the deletion of its owner).
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_land.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// Every reply here goes out with 0 as the last argument of Send_V_Text.
void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// The first empty slot from 1; with none the table grows by 20 and the new
// guild takes the slot ten below the new bound. Past the 16-bit guild
// numbers the founding fails with nothing changed.
int Take_Guild_Slot() {
  // Slot 0 is never handed out, and a disbanded guild keeps InUse set, so its slot is not reused.
  for (int g = 1; g <= guild.Upper(); ++g) {
    if (guild.at(g).InUse == 0) return g;
  }
  // The limit is checked before growing, so a table with no room left keeps its size and the
  // raised error leaves the founding with nothing changed.
  if (guild.Upper() + kGuildGrowth > kGuildSlotsLimit) RaiseError(ErrorKind::Overflow);
  guild.Grow(kGuildGrowth);
  // With a full table of 100, Grow makes it 120 and the guild takes slot 110; the next founding
  // finds 101 as the first empty slot.
  return guild.Upper() - kGuildGrowthPick;
}

GuildRecord New_Guild(const std::string& name, std::int32_t owner) {
  GuildRecord r;
  r.InUse = -1;
  r.Name.Assign(name);
  r.OwnerUUID = owner;
  // The count includes the owner, though the owner gets no entry in Members.
  r.MemberCount = 1;
  r.JoinCost = Settings.GUILDJOINCOST;
  r.NoWar = -1;
  r.Message.Assign("");
  for (std::size_t k = 0; k < r.RankNames.size(); ++k) r.RankNames[k].Assign(kDefaultRankNames[k]);
  for (FixedText& rule : r.Rules) rule.Assign("");
  r.TownClaim = Settings.AUTOGUILDTOWNCLAIM != 0 ? -1 : 0;
  return r;
}

}  // namespace

// The checks run in a fixed order: already in a guild, keyword alone (price), level, gold, then
// the name; each refusal returns before anything changes.
void modGuild_Create(std::int16_t index, const std::string& text) {
  Guard("modGuild_Create", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    const std::int32_t cost = Settings.GUILDCREATECOST;
    if (Guild_Slot(p.GuildID) != nullptr) {
      Say(index, "You are already in a guild.", kTextOrange);
      return;
    }
    // "/GUILDCREATE" is 12 characters, so this catches the keyword with at most nothing after it,
    // and it tells the price whatever the level or gold.
    if (text.size() <= 12) {
      Say(index, "It costs " + std::to_string(cost) + " to create a guild", kTextOrange);
      return;
    }
    if (p.Level < Settings.GUILDCREATELEVEL) {
      Say(index, "You must be >= level " + std::to_string(Settings.GUILDCREATELEVEL) + " to create a guild.",
          kTextOrange);
      return;
    }
    if (modPlayer_Total_Gold(slot) < cost) {
      Say(index, "It costs " + std::to_string(cost) + " gold to create a guild", kTextOrange);
      return;
    }
    // Guild names reach every member's client: no in-band marks in them.
    const std::string name = TrimBlanks(Strip_Control_Marks(Guild_Argument(text, 14)));
    // A name of only blanks or only marks ends the command silently.
    if (name.empty()) return;
    if (modGuild_Get_UUID(name) != 0) {
      Say(index, "That guild already exists.", kTextOrange);
      return;
    }
    // The slot is taken before any gold is taken, so an overflow in Take_Guild_Slot leaves the
    // founder's gold untouched.
    const int g = Take_Guild_Slot();
    guild.at(g) = New_Guild(name, p.UUID);
    modPlayer_Reduce_Gold(slot, cost);
    p.GuildID = g;
    p.GuildLeader = -1;
    Say(index, "You have created guild: " + name + " for " + std::to_string(cost) + " gold.", kTextPink);
  });
}

void modGuild_Destroy(std::int16_t index, const std::string& text) {
  Guard("modGuild_Destroy", [&] {
    // The keyword alone has no argument to take.
    if (text.size() < 14) RaiseError(ErrorKind::InvalidArgument);
    const std::string argument = text.substr(14);
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const std::int32_t g = modGuild_Get_UUID(argument);
    if (g == 0) {
      Say(index, "That guild does not exist: " + argument, kTextOrange);
      return;
    }
    // An UltraAdmin skips both the owner check and the bank check and can disband any guild.
    if (p.UltraAdmin == 0) {
      if (guild.at(g).OwnerUUID != p.UUID) {
        Say(index, "You are not the creator of this guild.", kTextOrange);
        return;
      }
      // Only a positive balance blocks disbanding; a negative bank passes.
      if (guild.at(g).Bank > 0) {
        Say(index, "Your guild Bank must be 0 in order to destroy.", kTextOrange);
        return;
      }
    }
    modGuild_Destroy_DoIt(g);
    Say(index, "You have destroyed your guild: " + argument, kTextPink);
  });
}

void modGuild_Destroy_DoIt(std::int32_t guildID) {
  Guard("modGuild_Destroy_DoIt", [&] {
    // at() throws for a number outside the table before any player is touched, and Guard logs the
    // error.
    GuildRecord& g = guild.at(guildID);
    // Every in-use slot carrying the guild loses it, including monster slots; slots not in use
    // keep their number.
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.GuildID != guildID) continue;
      p.GuildID = 0;
      p.GuildLeader = 0;
      Send_V_Text(p.ConnectionIndex, "Your guild has been disbanded.", kTextPink, 0);
    }
    // The record stays in place, with its members, land count and home parcel kept; only the flag
    // marks it disbanded, which frees its name.
    g.Disbanded = -1;
    modGuild_Free_Land(guildID);
  });
}
