// The owner ranks his members and names the ranks: GUILDPROMOTE, GUILDDEMOTE
// and GUILDRANK.
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// One direction of a rank move. step is added to the member's rank unless the rank is already at
// limit or past it on that side. limitText is the refusal, and toOwner and toMember are each
// followed by the Rank_Text of the new rank.
struct RankStep {
  int step;
  std::int16_t limit;
  const char* limitText;
  const char* toOwner;
  const char* toMember;
};

constexpr RankStep kPromote{+1, kGuildTopMemberRank, "That member already has the highest rank", "Player promoted to ",
                            "You have been promoted to "};
constexpr RankStep kDemote{-1, 0, "That member already has the lowest rank", "Player demoted to ",
                           "You have been demoted to "};

// Trimmed rank name and number, such as Sergeant(3) when the guild keeps the default names.
std::string Rank_Text(const GuildRecord& g, int rank) {
  return g.RankNames.at(static_cast<std::size_t>(rank)).Trimmed() + "(" + std::to_string(rank) + ")";
}

void Move_Rank(std::int16_t index, const std::string& text, std::size_t from, const RankStep& s) {
  const PlayerRecord& p = PlayerAt(Command_Slot(index));
  GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to set ranks.");
  if (g == nullptr) return;
  const std::string name = UCaseAscii(Guild_Argument(text, from));
  const std::int32_t uuid = modPlayer_Get_UUID(name);
  if (uuid == 0) {
    Say(index, "Player not found: " + name, kTextOrange);
    return;
  }
  // j becomes the first index from 0 to 500 whose member UUID matches, and stays -1 when none
  // does; the loop ends once it is set.
  int j = -1;
  for (int k = 0; k <= 500 && j < 0; ++k) {
    if (g->Members[k] == uuid) j = k;
  }
  if (j < 0) {
    Say(index, "That player is not in your guild", kTextOrange);
    return;
  }
  std::int16_t& rank = g->MemberRanks[j];
  if ((s.step > 0 && rank >= s.limit) || (s.step < 0 && rank <= s.limit)) {
    Say(index, s.limitText, kTextPink);
    return;
  }
  rank = static_cast<std::int16_t>(rank + s.step);
  Say(index, s.toOwner + Rank_Text(*g, rank), kTextPink);
  // The member hears of the change only when online. Guild_Online_Slot gives a player slot, so the
  // notice goes to that player's ConnectionIndex.
  if (const std::int16_t slot = Guild_Online_Slot(uuid); slot != 0) {
    Say(PlayerAt(slot).ConnectionIndex, s.toMember + Rank_Text(*g, rank), kTextPink);
  }
}

}  // namespace

void modGuild_Promote(std::int16_t index, const std::string& text) {
  // The name is read from offset 15 here and from 14 for demotion, one apart like the lengths of
  // the two keywords.
  Guard("modGuild_Promote", [&] { Move_Rank(index, text, 15, kPromote); });
}

void modGuild_Demote(std::int16_t index, const std::string& text) {
  Guard("modGuild_Demote", [&] { Move_Rank(index, text, 14, kDemote); });
}

void modGuild_Rank(std::int16_t index, const std::string& text) {
  Guard("modGuild_Rank", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) {
      Say(index, "You are not in a guild.", kTextOrange);
      return;
    }
    // The bare 10-character /GUILDRANK, or anything shorter, lists ranks 0 to kGuildOwnerRank to
    // any member; only setting a name needs the owner.
    if (text.size() <= 10) {
      GuildListSender list(index, "Your guild has the following ranks: ");
      for (int r = 0; r <= kGuildOwnerRank; ++r) {
        list.Add("(" + std::to_string(r) + ") " + g->RankNames.at(static_cast<std::size_t>(r)).Trimmed() + ", ");
      }
      list.Finish();
      return;
    }
    if (g->OwnerUUID != p.UUID) {
      Say(index, "You must be the creator to set ranks.", kTextOrange);
      return;
    }
    // The code stands right after the keyword.
    const char code = text[10];
    int rank = -1;
    // A or a names the owner's rank and a digit names that rank, so /GUILDRANK3 followed by a name
    // renames rank 3. Any other character, including a space right after the keyword, is refused.
    if (code == 'A' || code == 'a') rank = kGuildOwnerRank;
    if (code >= '0' && code <= '9') rank = code - '0';
    if (rank < 0) {
      Say(index, "Rank # must be 0 to 9 or A", kTextOrange);
      return;
    }
    // A code with nothing after it has no name to take.
    if (text.size() < 12) RaiseError(ErrorKind::InvalidArgument);
    FixedText& name = g->RankNames.at(static_cast<std::size_t>(rank));
    // Rank names are shown to every member's client: no in-band marks in them.
    name.Assign(TrimBlanks(Strip_Control_Marks(Guild_Argument(text, 13))));
    Say(index, "Rank " + std::to_string(rank) + " set to " + name.Trimmed(), kTextPink);
  });
}
