/*
 * Serves the players' tribunal commands for chat, the member list and the prestige ranking. Chat
 * is first checked for spam and allowed only for senders that modTribunal_Is_Member accepts. It
 * then goes to every in-world character with a tribunal mark or an admin flag. The two lists only
 * read TribunalMembers and PrestigeRanking as modTribunal_Process last left them.
 */
#include "modes/tribunal_commands.h"

#include "base/error_guard.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "modes/tribunal.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Unlike modTribunal_Is_Member, this does not look at TRIBUNALRULES, so once a sender passes,
// listeners are judged by their flags alone.
bool Reads_Tribunal_Chat(const PlayerRecord& p) { return p.Tribunal != 0 || p.Admin != 0 || p.SuperAdmin != 0; }

}  // namespace

void modTribunal_Send_Chat(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Send_Chat", [&] {
    // When the spam check answers true, the command ends with no reply of its own, even for a
    // non-member.
    if (modMisc_Spam_Chat(index, text, 0)) return;
    if (!modTribunal_Is_Member(index)) {
      Send_V_Text(index, "You are not a Tribunal member!", kTextOrange, 0);
      return;
    }
    const std::string line = DisplayName(PlayerAt(Command_Slot(index))) + " Tribunalsays: " + Strip_Control_Marks(text);
    Add_Log(line);
    // Every character of the tribunal in the world, the speaker too; monsters hear nothing.
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.ConnectionIndex == NoConnection || !Reads_Tribunal_Chat(p)) continue;
      Send_V_Text(p.ConnectionIndex, line, kTextLightRed, 0);
    }
  });
}

void modTribunal_Send_Members(std::int16_t index) {
  Guard("modTribunal_Send_Members", [&] {
    std::string names;
    for (int m = 1; m <= 5; ++m) {
      const std::int32_t uuid = TribunalMembers.at(m);
      if (uuid <= 0) continue;
      if (!names.empty()) names += ", ";
      names += PlayerDirectory.at(uuid).Name.Trimmed();
    }
    // With no members, the reply is the heading alone.
    Send_V_Text(index, "Tribunal Members: " + names, kTextLightRed, 0);
  });
}

void modTribunal_Prestige(std::int16_t index) {
  Guard("modTribunal_Prestige", [&] {
    const std::int32_t me = PlayerAt(Command_Slot(index)).UUID;
    Send_V_Text(index, "Prestige Ranks:\r\n", kTextBlack, 0);
    int mine = 0;
    for (int place = 1; place <= 100; ++place) {
      const std::int32_t uuid = PrestigeRanking.at(place);
      // The ranking has no gaps, so the first empty place ends it.
      if (uuid == 0) break;
      const DirectoryEntry& e = PlayerDirectory.at(uuid);
      Send_V_Text(index, std::to_string(place) + " : " + e.Name.Trimmed() + " : " + std::to_string(e.Prestige),
                  kTextBlack, 0);
      if (uuid == me) mine = place;
    }
    // Rank 0 means the caller's UUID was not in the ranking, which also happens when the caller
    // was ineligible at the last pass.
    Send_V_Text(index, mine > 0 ? "\r\nYour rank is " + std::to_string(mine) : "\r\nYou are NOT in the top 100.",
                kTextBlack, 0);
  });
}
