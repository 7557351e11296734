// The owners' war commands: GUILDWAR declares and lists, GUILDPEACE proposes
// and makes peace, GUILDNOWAR stands the guild aside from wars or back in.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "guilds/guild_wars.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// Matches the 0 to 100 bounds of Wars and PeaceRequests, so a loop from 0 to below it visits each
// slot once.
constexpr int kWarSlots = 101;

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// The live guild named behind the keyword (the argument starts at the 0-based
// position from), or 0 after "Guild not found".
std::int32_t Named_Guild(std::int16_t index, const std::string& text, std::size_t from) {
  // The argument is trimmed and upper-cased before the lookup, so "/GUILDWAR  blue moon " finds
  // Blue Moon; an empty argument gives id 0 and the not-found reply.
  const std::int32_t id = modGuild_Get_UUID(UCaseAscii(TrimBlanks(Text_Rest(text, from))));
  if (id == 0) Say(index, "Guild not found", kTextOrange);
  return id;
}

// The guild name of a list entry; an entry naming no slot of the table
// names no guild.
std::string Listed_Name(std::int32_t id) {
  const GuildRecord* g = Guild_Slot(id);
  // A filled slot whose id names no slot of the table still lists, with an empty name.
  return g == nullptr ? "" : g->Name.Trimmed();
}

// Index of the first slot equal to value, or -1 if there is none; with value 0 it finds the first
// free slot.
int First_Entry(const BoundedArray<std::int32_t, 0, 100>& list, std::int32_t value) {
  for (int k = 0; k < kWarSlots; ++k) {
    if (list[k] == value) return k;
  }
  return -1;
}

void List_Wars(std::int16_t index, const GuildRecord& g) {
  GuildListSender list(index, "Your guild is at war with (kills,deaths): ");
  for (int k = 0; k < kWarSlots; ++k) {
    // Empty slots are skipped; each filled slot shows its name followed by kills and deaths.
    if (g.Wars[k] == 0) continue;
    list.Add(Listed_Name(g.Wars[k]) + " (" + std::to_string(g.WarKills[k]) + ", " + std::to_string(g.WarDeaths[k]) +
             "), ");
  }
  list.Finish();
}

void Declare_War(std::int16_t index, const PlayerRecord& p, const std::string& text) {
  GuildRecord* own = Guild_Of_Owner(index, p, "You must be the creator to declare war.");
  if (own == nullptr) return;
  if (own->NoWar != 0) {
    Say(index, "Sorry, No War is set, use /guildnowar to unset.", kTextOrange);
    return;
  }
  // 10 is the length of "/GUILDWAR ", so the name starts right after the keyword and its space.
  const std::int32_t targetID = Named_Guild(index, text, 10);
  if (targetID == 0) return;
  GuildRecord& target = guild.at(targetID);
  if (target.NoWar != 0) {
    Say(index, "This guild does not participate in wars", kTextOrange);
    return;
  }
  if (targetID == p.GuildID) {
    Say(index, "Guild cannot war with itself", kTextOrange);
    return;
  }
  // The first slot that decides: an entry for the target further on does not
  // stop a second entry in an earlier free slot.
  int slot = -1;
  for (int k = 0; k < kWarSlots && slot < 0; ++k) {
    if (own->Wars[k] == targetID) {
      Say(index, "You are already at war with them", kTextPink);
      return;
    }
    if (own->Wars[k] == 0) slot = k;
  }
  if (slot < 0) {
    Say(index, "You have no more room in array to declare a war. Tell Halvek", kTextOrange);
    return;
  }
  own->Wars[slot] = targetID;
  // A reused slot would otherwise carry the counts of an earlier war into this one.
  own->WarKills[slot] = 0;
  own->WarDeaths[slot] = 0;
  Say(index, "You have declared war!", kTextPink);
  // A full list on the other side leaves the war one-sided, silently.
  const int theirs = First_Entry(target.Wars, 0);
  if (theirs >= 0) {
    target.Wars[theirs] = p.GuildID;
    target.WarKills[theirs] = 0;
    target.WarDeaths[theirs] = 0;
  }
  Guild_Notice(p.GuildID, "Your guild has declared war on " + target.Name.Trimmed() + " !!!");
  Guild_Notice(targetID, "Your guild has been declared war on by " + own->Name.Trimmed() + " !!!");
  // Without this rebuild, Guild_At_War would keep answering from the previous table and the new
  // war would not count.
  modGuild_Calc_Guild_PK();
}

void Peace_With(std::int16_t index, const PlayerRecord& p, const std::string& text) {
  GuildRecord* own = Guild_Of_Owner(index, p, "You must be the creator to make peace.");
  if (own == nullptr) return;
  const std::int32_t ownID = p.GuildID;
  // 12 is the length of "/GUILDPEACE ", so the name starts right after the keyword and its space.
  const std::int32_t targetID = Named_Guild(index, text, 12);
  if (targetID == 0) return;
  GuildRecord& target = guild.at(targetID);
  const int ownEntry = First_Entry(own->Wars, targetID);
  if (ownEntry < 0) {
    Say(index, "You are not at war with them", kTextOrange);
    return;
  }
  const int theirEntry = First_Entry(target.Wars, ownID);
  if (theirEntry < 0) {
    // The matrix keeps its cell until the next rebuild anywhere.
    Say(index, "BUG BUG BUG: tell halvek. War reset on guild", kTextOrange);
    own->Wars[ownEntry] = 0;
    return;
  }
  // Peace is made only when the other guild has already proposed peace to this one; otherwise this
  // call records or withdraws this guild's own proposal.
  const int proposal = First_Entry(target.PeaceRequests, ownID);
  if (proposal >= 0) {
    target.PeaceRequests[proposal] = 0;
    // Both list entries are emptied, but WarKills and WarDeaths stay in the slots until a later
    // declaration reuses them.
    target.Wars[theirEntry] = 0;
    own->Wars[ownEntry] = 0;
    Guild_Notice(targetID, "Your guild has made peace with " + own->Name.Trimmed());
    Guild_Notice(ownID, "Your guild has made peace with " + target.Name.Trimmed());
    modGuild_Calc_Guild_PK();
    return;
  }
  // Whichever comes first in the scan, a free slot or an entry for the target, decides between
  // proposing and withdrawing.
  for (int k = 0; k < kWarSlots; ++k) {
    std::int32_t& entry = own->PeaceRequests[k];
    if (entry == 0) {
      entry = targetID;
      Guild_Notice(ownID, "Your guild is trying to make peace with " + target.Name.Trimmed());
      Guild_Notice(targetID, "Your guild has been asked for peace by " + own->Name.Trimmed() + " !!!");
      return;
    }
    if (entry == targetID) {
      entry = 0;
      Guild_Notice(ownID, "Your guild has stopped trying to make peace with " + target.Name.Trimmed());
      Guild_Notice(targetID, "Your guild has stopped being asked for peace by " + own->Name.Trimmed() + " !!!");
      return;
    }
  }
  Say(index, "No room in Peace array. Tell Halvek", kTextOrange);
}

}  // namespace

void modGuild_War(std::int16_t index, const std::string& text) {
  Guard("modGuild_War", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) {
      Say(index, "You are not in a guild.", kTextOrange);
      return;
    }
    // 9 is the length of "/GUILDWAR" alone: only the bare keyword lists, and anything longer, even
    // one trailing space, is taken as a declaration.
    if (text.size() == 9) {
      List_Wars(index, *g);
      return;
    }
    Declare_War(index, p, text);
  });
}

void modGuild_Peace(std::int16_t index, const std::string& text) {
  Guard("modGuild_Peace", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) {
      Say(index, "You are not in a guild.", kTextOrange);
      return;
    }
    // 11 is the length of "/GUILDPEACE"; the bare keyword lists this guild's own outgoing
    // proposals.
    if (text.size() == 11) {
      GuildListSender list(index, "Your guild is trying to make peace with: ");
      for (const std::int32_t id : g->PeaceRequests) {
        if (id != 0) list.Add(Listed_Name(id) + ", ");
      }
      list.Finish();
      return;
    }
    Peace_With(index, p, text);
  });
}

void modGuild_No_War(std::int16_t index) {
  Guard("modGuild_No_War", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to set no war.");
    if (g == nullptr) return;
    const std::int32_t cost = Settings.GUILDCREATECOST;
    // The cost applies only when leaving NoWar; switching wars off is free.
    if (g->NoWar != 0 && g->Bank < cost) {
      Say(index, "It cost " + std::to_string(cost) + " to be able to start having wars", kTextOrange);
      return;
    }
    // The lock is tested after the cost, so a guild short of money hears about the money first
    // even while it is locked.
    if (g->NoWarLock >= 1) {
      Say(index, "You cannot change No WAR for another " + std::to_string(g->NoWarLock) + " V days", kTextOrange);
      return;
    }
    if (g->NoWar != 0) {
      // Sub32 gives the new balance, stored at the end; a bank of 10000 and a cost of 10000 leave
      // 0.
      const std::int32_t bank = Sub32(g->Bank, cost);
      g->NoWar = 0;
      // Either direction sets the lock to 10, and any value of 1 or more blocks the next switch.
      g->NoWarLock = 10;
      // Other guilds' lists count again from the next rebuild anywhere.
      Say(index, "You can now start wars at a cost of " + std::to_string(cost), kTextPink);
      g->Bank = bank;
      return;
    }
    // Only this guild's own lists are emptied, while WarKills and WarDeaths stay. Other guilds
    // keep it in their Wars, but the rebuild leaves those cells 0 because NoWar is now set.
    g->NoWar = -1;
    g->NoWarLock = 10;
    Say(index, "You cannot start wars or be dragged into them.", kTextPink);
    for (int k = 0; k < kWarSlots; ++k) {
      g->Wars[k] = 0;
      g->PeaceRequests[k] = 0;
    }
    modGuild_Calc_Guild_PK();
  });
}
