// Coming into a guild and leaving it: GUILDINVITE, GUILDJOIN, GUILDQUIT and
// GUILDKICK.
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// Tells the character of that UUID while he is in the world.
void Tell_Online(std::int32_t uuid, const std::string& text) {
  // A slot of 0 is treated as not online. The text goes to that player's connection index, not to
  // the slot number.
  const std::int16_t slot = Guild_Online_Slot(uuid);
  if (slot != 0) Say(PlayerAt(slot).ConnectionIndex, text, kTextPink);
}

// The member entry holding the UUID, -1 when none does.
int Member_Entry(const GuildRecord& g, std::int32_t uuid) {
  // Entries 0 to 500 are searched. Passing 0 finds the first empty entry, as modGuild_Join does.
  for (int j = 0; j <= 500; ++j) {
    if (g.Members[j] == uuid) return j;
  }
  return -1;
}

// UUIDs outside the directory's bounds count as not deleted, so they are never swept.
bool Deleted(std::int32_t uuid) {
  return uuid >= PlayerDirectory.Lower() && uuid <= PlayerDirectory.Upper() && PlayerDirectory.at(uuid).Deleted != 0;
}

// A single pass over entries 0 to 100 decides the outcome. The first empty entry takes the
// invitation, or the first entry already holding the UUID is cleared, whichever comes first. So a
// copy further down survives an un-invite, and an empty entry ahead of an existing invitation adds
// a second copy.
void Toggle_Invitation(std::int16_t index, GuildRecord& g, std::int32_t uuid) {
  for (int k = 0; k <= 100; ++k) {
    std::int32_t& entry = g.Invites[k];
    if (entry == 0) {
      entry = uuid;
      Say(index, "Player has been invited", kTextPink);
      Tell_Online(uuid, "You have been invited to guild : " + g.Name.Trimmed());
      // Every request entry from that UUID is cleared, not just the first.
      for (std::int32_t& request : g.Requests) {
        if (request == uuid) request = 0;
      }
      return;
    }
    if (entry == uuid) {
      entry = 0;
      Say(index, "Player has been un-invited", kTextPink);
      return;
    }
    // A deleted character's invitation is swept on the way.
    if (Deleted(entry)) entry = 0;
  }
  // Reached only when no entry was empty or matching.
  Say(index, "Sorry, no room in invite list", kTextOrange);
}

// In town mode a guild left with more parcels than members gives up its last
// listed parcel, while it still holds it.
void Give_Up_Town_Parcel(std::int16_t index, std::int32_t guildID, GuildRecord& g) {
  // Acts only in town mode and only when LandCount exceeds MemberCount. It runs after the kick
  // lowered the count, so one kick gives up at most one parcel.
  if (Settings.GUILDTOWN == 0 || g.LandCount <= g.MemberCount) return;
  // Scans the list from entry 100 down, so the last filled entry goes first and gaps are skipped.
  for (int k = 100; k >= 1; --k) {
    if (g.ParcelX[k] == 0) continue;
    LandParcel& parcel = Land_Owner_Map.at(g.ParcelX[k], g.ParcelY[k]);
    // A listed parcel that another guild now holds is not touched, but its entry is still cleared,
    // reported and counted off.
    if (parcel.GuildID == guildID) {
      parcel.OwnerUUID = 0;
      parcel.GuildID = 0;
      Clear_Land_Rights(parcel);
    }
    // The message gives the parcel's corner cell, the column and row times kLandParcelSide: (2, 2)
    // gives 40,40 with a side of 20.
    Say(index,
        "Land has been unclaimed at " + std::to_string(g.ParcelX[k] * kLandParcelSide) + "," +
            std::to_string(g.ParcelY[k] * kLandParcelSide),
        kTextPink);
    g.ParcelX[k] = 0;
    g.ParcelY[k] = 0;
    g.LandCount = static_cast<std::int16_t>(g.LandCount - 1);
    return;
  }
}

}  // namespace

void modGuild_Invite(std::int16_t index, const std::string& text) {
  Guard("modGuild_Invite", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You do not have rights to invite players.");
    if (g == nullptr) return;
    // '/GUILDINVITE' is 12 characters, so text of that length or shorter lists the invitations
    // instead of changing them.
    if (text.size() <= 12) {
      GuildListSender list(index, "The following players have an invite to " + g->Name.Trimmed() + " : ");
      for (const std::int32_t uuid : g->Invites) {
        if (uuid != 0) list.Add(Guild_Character_Name(uuid) + ", ");
      }
      list.Finish();
      return;
    }
    // The spam check runs only on the form that changes invitations; when it returns true, the
    // command stops.
    if (modMisc_Spam_Chat(index, text, 0)) return;
    // The name is upper-cased before the lookup, so player names match in any letter case.
    const std::string name = UCaseAscii(Guild_Argument(text, 14));
    const std::int32_t uuid = modPlayer_Get_UUID(name);
    if (uuid == 0) {
      Say(index, "Player not found: " + name, kTextOrange);
      return;
    }
    // Comparing UUIDs, not names, keeps the owner out of his own invitation list.
    if (uuid == p.UUID) {
      Say(index, "You cannot invite yourself.", kTextPink);
      return;
    }
    Toggle_Invitation(index, *g, uuid);
  });
}

void modGuild_Join(std::int16_t index, const std::string& text) {
  Guard("modGuild_Join", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    // A GuildID that Guild_Slot does not resolve counts as being in no guild.
    if (Guild_Slot(p.GuildID) != nullptr) {
      Say(index, "You are already in a guild.", kTextOrange);
      return;
    }
    // '/GUILDJOIN' is 10 characters. The bare form lists the guilds inviting him, and it comes
    // before the level check, so a character of any level may list.
    if (text.size() <= 10) {
      GuildListSender list(index, "The following guilds are inviting you (cost): ", 180);
      for (int id = 1; id <= guild.Upper(); ++id) {
        const GuildRecord& g = guild.at(id);
        if (!Guild_Live(g)) continue;
        // The break gives one listing per guild, even if several entries hold his UUID.
        for (const std::int32_t uuid : g.Invites) {
          if (uuid != p.UUID) continue;
          list.Add(g.Name.Trimmed() + " (" + std::to_string(g.JoinCost) + "), ");
          break;
        }
      }
      list.Finish();
      return;
    }
    if (p.Level < Settings.GUILDJOINLEVEL) {
      Say(index, "You must be at least level " + std::to_string(Settings.GUILDJOINLEVEL) + " to join a guild",
          kTextOrange);
      return;
    }
    const std::string name = UCaseAscii(Guild_Argument(text, 12));
    // Disbanded guilds are not found, so their names yield 'Guild not found'.
    const std::int32_t id = modGuild_Get_UUID(name);
    if (id == 0) {
      Say(index, "Guild not found: " + name, kTextOrange);
      return;
    }
    GuildRecord& g = guild.at(id);
    // Gold is checked before the invitation is used up, so a character who cannot pay keeps his
    // invitation.
    if (modPlayer_Total_Gold(slot) < g.JoinCost) {
      Say(index, "The cost to join is " + std::to_string(g.JoinCost) + " gold", kTextOrange);
      return;
    }
    // Open guilds skip this step, so an invitation he holds there stays in the list.
    if (g.OpenJoin == 0) {
      bool invited = false;
      for (std::int32_t& entry : g.Invites) {
        if (entry != p.UUID) continue;
        entry = 0;
        invited = true;
        break;
      }
      if (!invited) {
        Say(index, "You are not invited to join this guild", kTextOrange);
        return;
      }
    }
    // The gold leaves the game: the guild's bank does not receive it.
    modPlayer_Reduce_Gold(slot, g.JoinCost);
    p.GuildID = id;
    p.GuildLeader = 0;
    g.MemberCount = static_cast<std::int16_t>(g.MemberCount + 1);
    // With every member entry taken he stays linked and counted without one.
    const int j = Member_Entry(g, 0);
    if (j >= 0) {
      g.Members[j] = p.UUID;
      // New members start at rank 1 with no deposits.
      g.MemberRanks[j] = 1;
      g.Deposits[j] = 0;
      // Nothing owed to the entry's former holder passes to the newcomer.
      g.MemberXpShare[j] = 0;
    }
    Say(index, "You have joined the guild " + name, kTextPink);
    // Only the owner is told, and only while he is online.
    Tell_Online(g.OwnerUUID, p.Name.Trimmed() + " has joined your guild");
  });
}

void modGuild_Quit(std::int16_t index, const std::string& text) {
  Guard("modGuild_Quit", [&] {
    // With the setting on, quitting is refused before anything else is checked.
    if (Settings.DISABLEGUILDQUIT != 0) {
      Say(index, "Quiting a guild is not allowed. You must be kicked by owner.", kTextOrange);
      return;
    }
    PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) {
      Say(index, "You are not in a guild.", kTextOrange);
      return;
    }
    if (g->OwnerUUID == p.UUID) {
      Say(index, "You cannot quit the guild you created", kTextOrange);
      return;
    }
    // '/GUILDQUIT' is 10 characters; the guild has to be named to confirm.
    if (text.size() <= 10) {
      Say(index, "You must specify the guild name: /guildquit <guild name>", kTextOrange);
      return;
    }
    // Both sides are compared in upper case, so letter case does not matter.
    if (UCaseAscii(Guild_Argument(text, 12)) != UCaseAscii(g->Name.Trimmed())) {
      Say(index, "The name you entered doe snot match your guild name.", kTextOrange);
      return;
    }
    // With no entry found, the character still leaves and MemberCount still drops.
    const int j = Member_Entry(*g, p.UUID);
    if (j >= 0) {
      g->Members[j] = 0;
      g->MemberRanks[j] = 0;
    }
    Tell_Online(g->OwnerUUID, p.Name.Trimmed() + " has quit your guild");
    g->MemberCount = static_cast<std::int16_t>(g->MemberCount - 1);
    p.GuildID = 0;
    p.GuildLeader = 0;
    Say(index, "You have quit your guild.", kTextPink);
  });
}

void modGuild_Kick(std::int16_t index, const std::string& text) {
  Guard("modGuild_Kick", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    // The GuildID is kept for Give_Up_Town_Parcel, which uses it to tell the guild's own parcels
    // from others'.
    const std::int32_t id = p.GuildID;
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to set ranks.");
    if (g == nullptr) return;
    const std::string name = UCaseAscii(Guild_Argument(text, 12));
    const std::int32_t uuid = modPlayer_Get_UUID(name);
    if (uuid == 0) {
      Say(index, "Player not found: " + name, kTextOrange);
      return;
    }
    // Only characters holding a member entry can be kicked; in the tests the owner holds none, so
    // kicking him is refused.
    const int j = Member_Entry(*g, uuid);
    if (j < 0) {
      Say(index, "That player is not in your guild", kTextOrange);
      return;
    }
    // An offline member's player record is not changed here, only the guild's entry.
    if (const std::int16_t slot = Guild_Online_Slot(uuid); slot != 0) {
      PlayerRecord& member = PlayerAt(slot);
      member.GuildID = 0;
      member.GuildLeader = 0;
      Say(member.ConnectionIndex, "You have been booted from your guild", kTextPink);
    }
    g->Members[j] = 0;
    g->MemberRanks[j] = 0;
    g->MemberCount = static_cast<std::int16_t>(g->MemberCount - 1);
    // After the count drops, a town over its land limit loses one listed parcel.
    Give_Up_Town_Parcel(index, id, *g);
    Say(index, "Player kicked", kTextPink);
  });
}
