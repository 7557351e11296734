// Looking at guilds: GUILD, GUILDMEMBER and GUILDLIST.
#include <cstdio>
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

constexpr const char* kNotInGuild = "You are not in a guild. Type /guildjoin to see who might be inviting you.";

// UltraAdmin alone does not pass this check; the land repair in modGuild_Guild tests it
// separately.
bool Is_Admin(const PlayerRecord& p) { return p.Admin != 0 || p.SuperAdmin != 0; }

// The guild a report looks at: an administrator's named one when the text is
// longer than from - 1 characters, else the caller's own. 0 after a refusal.
std::int32_t Looked_At(std::int16_t index, const PlayerRecord& p, const std::string& text, std::size_t from) {
  // The text must have at least from characters. For GUILD, from is 8, so "/GUILD x" names a guild
  // while "/GUILD" or "/GUILD " falls back to the caller's own. A name that is not found gives 0,
  // with no fallback.
  if (Is_Admin(p) && text.size() > from - 1) {
    const std::string name = UCaseAscii(Guild_Argument(text, from));
    const std::int32_t id = modGuild_Get_UUID(name);
    if (id == 0) Say(index, "Guild not found : " + name, kTextOrange);
    return id;
  }
  if (Guild_Slot(p.GuildID) == nullptr) {
    Say(index, kNotInGuild, kTextOrange);
    return 0;
  }
  return p.GuildID;
}

// The tax rate in percent as a single-precision number, shortest form.
std::string Percent_Text(float fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(fraction * 100.0F)));
  return text;
}

// A field counts as unset when each of its fixed-width characters is a blank or NUL, so a
// never-set message and an all-blank one both report none.
bool Blank(const FixedText& t) {
  for (const char c : t.Raw()) {
    if (c != ' ' && c != '\0') return false;
  }
  return true;
}

}  // namespace

// The owner is matched before the member entries are searched, so he always gets rank 10 and
// deposit 0. A caller who is neither owner nor listed is refused unless an administrator. Then the
// report and the message go out as two pink lines.
void modGuild_Guild(std::int16_t index, const std::string& text) {
  Guard("modGuild_Guild", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const std::int32_t id = Looked_At(index, p, text, 8);
    if (id == 0) return;
    GuildRecord& g = guild.at(id);
    int rank = -1;
    std::int32_t deposit = 0;
    if (g.OwnerUUID == p.UUID) {
      rank = kGuildOwnerRank;
    } else {
      // Members has entries 0 to 500 inclusive; the first entry holding the caller's UUID supplies
      // both rank and deposit from the same index.
      for (int j = 0; j <= 500; ++j) {
        if (g.Members[j] != p.UUID) continue;
        rank = g.MemberRanks[j];
        deposit = g.Deposits[j];
        break;
      }
    }
    // An administrator who is not listed keeps rank -1, which leaves out the rank clause below.
    if (rank < 0 && !Is_Admin(p)) {
      Say(index, "The guild your are in does not have you listed as a member.", kTextOrange);
      return;
    }
    std::string report = "You are in guild " + g.Name.Trimmed() + ". ";
    if (rank >= 0) {
      report += "Your rank is " + g.RankNames.at(static_cast<std::size_t>(rank)).Trimmed() + "(" +
                std::to_string(rank) + "). ";
    }
    report += "Total members: " + std::to_string(g.MemberCount) + ". ";
    report += "Bank: " + std::to_string(g.Bank) + " gold. ";
    report += "Total Deposit: " + std::to_string(deposit) + " gold. ";
    report += "XP Pool: " + std::to_string(g.XpPool) + ". ";
    report += "Town Charge: " + std::to_string(g.TownCharge) + ". ";
    report += "Tax: " + Percent_Text(g.Tax) + "%. ";
    report += "Taxes Earned: " + std::to_string(g.TaxesEarned) + ". ";
    report += "NPC Gold Earned: " + std::to_string(g.NpcGoldEarned) + ". ";
    // Parcel numbers are scaled by kLandParcelSide, so the tests' home parcel (2, 6) prints as
    // (40, 120).
    if (g.HomeParcelX != 0) {
      report += "Guild land : (" + std::to_string(g.HomeParcelX * kLandParcelSide) + ", " +
                std::to_string(g.HomeParcelY * kLandParcelSide) + "). ";
    }
    Say(index, report, kTextPink);
    // Raw keeps the field's full width, so a set message goes out with its trailing padding.
    Say(index, Blank(g.Message) ? std::string("Guild message: none") : "Guild message: " + g.Message.Raw(), kTextPink);
    // A top administrator's look repairs a home record that names a parcel
    // the guild no longer holds.
    if (p.UltraAdmin != 0 && g.HomeParcelX != 0 && Land_Owner_Map.at(g.HomeParcelX, g.HomeParcelY).GuildID != id) {
      g.LandCount = 0;
      g.HomeParcelX = 0;
      g.HomeParcelY = 0;
      Say(index, "Land fixed", kTextPink);
    }
  });
}

// Lists the owner first, as rank 10 with no deposit, then each nonzero member entry in entry order
// with its rank and deposit.
void modGuild_Member(std::int16_t index, const std::string& text) {
  Guard("modGuild_Member", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const std::int32_t id = Looked_At(index, p, text, 14);
    if (id == 0) return;
    const GuildRecord& g = guild.at(id);
    GuildListSender list(index, "The following players are in " + g.Name.Trimmed() +
                                    " (rank) [deposit]: " + Guild_Character_Name(g.OwnerUUID) + " (10), ");
    for (int j = 0; j <= 500; ++j) {
      if (g.Members[j] == 0) continue;
      list.Add(Guild_Character_Name(g.Members[j]) + " (" + std::to_string(g.MemberRanks[j]) + ")" + " [" +
               std::to_string(g.Deposits[j]) + "], ");
    }
    list.Finish();
  });
}

// Walks slots 1 to the table's upper bound and counts only live guilds; the bank is shown for
// Admin only, not for SuperAdmin.
void modGuild_List(std::int16_t index) {
  Guard("modGuild_List", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    int live = 0;
    for (int id = 1; id <= guild.Upper(); ++id) {
      const GuildRecord& g = guild.at(id);
      if (!Guild_Live(g)) continue;
      ++live;
      std::string line = g.Name.Trimmed() + " : " + "Owner : " + Guild_Character_Name(g.OwnerUUID) +
                         " : Total members: " + std::to_string(g.MemberCount);
      if (p.Admin != 0) line += " : Bank=" + std::to_string(g.Bank);
      Say(index, line, kTextPink);
    }
    Say(index, "Total guilds: " + std::to_string(live), kTextPink);
  });
}
