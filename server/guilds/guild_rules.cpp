// The owner's housekeeping: the guild rules (GUILDRULE) and handing the guild
// to a member (GUILDTRANSFER).
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// Rules has entries 0 to 20, and selector K names the last one.
constexpr int kLastRule = 20;

// The rule a selector character names: A..K are 10..20, a digit itself;
// -1 for anything else.
int Rule_Number(char selector) {
  // Lower-case letters become capitals first, then 'A' - 55 gives 10 and 'K' - 55 gives 20; for
  // example 'c' becomes 'C', rule 12.
  const char c = static_cast<char>(selector >= 'a' && selector <= 'z' ? selector - 32 : selector);
  if (c >= 'A' && c <= 'K') return c - 55;
  if (c >= '0' && c <= '9') return c - '0';
  return -1;
}

}  // namespace

void modGuild_Rule(std::int16_t index, const std::string& text) {
  Guard("modGuild_Rule", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) {
      Say(index, "You are not in a guild.", kTextOrange);
      return;
    }
    // A text of exactly 10 characters, the length of "/GUILDRULE", lists the rules to any member.
    // Anything longer sets a rule: only the owner may, and the selector is read at index 10.
    if (text.size() == 10) {
      Say(index, "Your guild has the following rules: ", kTextPink);
      // Only rules that are not blank once trimmed are listed, each with its number.
      for (int r = 0; r <= kLastRule; ++r) {
        const std::string rule = g->Rules[r].Trimmed();
        if (!rule.empty()) Say(index, "    " + std::to_string(r) + " : " + rule, kTextPink);
      }
      return;
    }
    if (g->OwnerUUID != p.UUID) {
      Say(index, "You must be the creator to set rules.", kTextOrange);
      return;
    }
    const int rule = Rule_Number(text[10]);
    if (rule < 0) {
      Say(index, "Rank # must be 0 to 9 or A to K", kTextOrange);
      return;
    }
    // A text ending right after the selector holds no rule text.
    FixedText& slot = g->Rules[rule];
    // Rules are listed to every member's client: no in-band marks in them.
    slot.Assign(TrimBlanks(Strip_Control_Marks(Text_Rest(text, 12))));
    // The reply reads the stored field back, so it shows the text as the field kept it.
    Say(index, "Rule " + std::to_string(rule) + " set to " + slot.Trimmed(), kTextPink);
  });
}

void modGuild_Transfer(std::int16_t index, const std::string& text) {
  Guard("modGuild_Transfer", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to transfer it.");
    if (g == nullptr) return;
    // The name is trimmed and upper-cased before the lookup, so case and stray blanks do not
    // matter.
    const std::int32_t uuid = modPlayer_Get_UUID(UCaseAscii(TrimBlanks(Text_Rest(text, 15))));
    if (uuid == 0) {
      Say(index, "Player not found", kTextOrange);
      return;
    }
    int j = -1;
    // Only a listed member can take over, and the first entry holding his UUID is the one swapped.
    for (int s = 0; s <= 500 && j < 0; ++s) {
      if (g->Members[s] == uuid) j = s;
    }
    if (j < 0) {
      Say(index, "That player is not in your guild", kTextOrange);
      return;
    }
    // What either character was owed before the hand-over is dropped.
    g->OwnerUUID = uuid;
    g->OwnerXpShare = 0;
    // The old owner takes the heir's entry at rank 1, so the count of owner plus listed members is
    // unchanged.
    g->Members[j] = p.UUID;
    g->Deposits[j] = 0;
    g->MemberRanks[j] = 1;
    g->MemberXpShare[j] = 0;
    // Every parcel held by the guild is put under the new owner as well.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) {
      if (parcel.GuildID == p.GuildID) parcel.OwnerUUID = uuid;
    }
    Say(index, "Ownership transfered", kTextPink);
    const std::int16_t heir = Guild_Online_Slot(uuid);
    // An heir who is not online is told nothing.
    if (heir != 0) {
      Say(PlayerAt(heir).ConnectionIndex, "You have gained ownership of guild " + g->Name.Trimmed(), kTextPink);
    }
  });
}
