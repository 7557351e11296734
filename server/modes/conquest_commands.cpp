/*
 * Carries out the players' team commands. Each command handler turns the connection index into the
 * requester's slot with Command_Slot, reads his conquest team from the player record and answers
 * that same connection with Send_V_Text. TEAM scans the flag places and the player slots, and
 * TEAMGOTO rewrites the home of the creatures that follow the requester. The chat and the team
 * notices share Send_To_Team. The handlers run their bodies inside Guard, so a raised error ends
 * the command with an error line named after the handler instead of a reply.
 */
#include "modes/conquest_commands.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "modes/conquest_game.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// The member list is sent in pieces: once the text passes this many characters it goes out and a
// new piece starts, so no single line grows without bound.
constexpr std::size_t kListPiece = 200;
constexpr std::size_t kPlaceAt = 10;  // TEAMGOTO: after the keyword and one blank

// Only online characters pass; the team's creatures sit in slots without a connection, so they are
// left out of the chat and the member list.
bool Is_Character(const PlayerRecord& p) { return p.InUse != 0 && p.ConnectionIndex != NoConnection; }

// Sends text to every character online of the team, wherever his slot.
void Send_To_Team(std::int16_t team, const std::string& text, std::int32_t colour) {
  for (int s = 1; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (Is_Character(p) && p.ConquestTeam == team) Send_V_Text(p.ConnectionIndex, text, colour, 0);
  }
}

// Rounds the field to a whole number and holds it inside the map. With MAPSIZE 200, "0" becomes 1,
// "250" becomes 199 and "12.6" becomes 13. A field that is not a number raises, which ends
// TEAMGOTO before any troop is touched.
std::int16_t Coordinate(const std::string& field) {
  const std::int16_t v = CInt16(ParseNumber(field));
  return std::clamp<std::int16_t>(v, 1, static_cast<std::int16_t>(Settings.MAPSIZE - 1));
}

}  // namespace

void modConquest_Team_Command(std::int16_t index) {
  Guard("modConquest_Team_Command", [&] {
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    const std::int16_t team = me.ConquestTeam;
    Send_V_Text(index,
                "TEAM: " + Conquest_Team_Name(team) + "   Points:" + std::to_string(me.ConquestPoints) +
                    "   Spendable:" + std::to_string(me.ConquestSpendable),
                kTextLightRed, 0);
    int flags = 0;
    std::string places;
    // Every pair of flag places is probed on the surface, and a flag counts when its Data3 owner
    // equals the team, so team 0 counts the neutral flags. Places are listed x first, then y.
    for (const std::int16_t x : kConquestPlaces) {
      for (const std::int16_t y : kConquestPlaces) {
        const std::int32_t flag = Conquest_Item_At(x, y, 0);
        if (flag == 0 || Items.at(flag).Data3 != team) continue;
        ++flags;
        places += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
    }
    Send_V_Text(index, "You have " + std::to_string(flags) + " flag(s). " + places, kTextLightRed, 0);
    std::string members = "Members: ";
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (!Is_Character(p) || p.ConquestTeam != team) continue;
      members += p.Name.Trimmed() + ", ";
      if (members.size() > kListPiece) {
        Send_V_Text(index, members, kTextLightRed, 0);
        members.clear();
      }
    }
    if (!members.empty()) Send_V_Text(index, members, kTextLightRed, 0);
  });
}

void modConquest_Goto_Command(std::int16_t index, const std::string& text) {
  Guard("modConquest_Goto_Command", [&] {
    const std::int16_t slot = Command_Slot(index);
    // Text of ten characters or fewer leaves an empty place, whose fields then fail to parse.
    const std::string place = text.size() > kPlaceAt ? text.substr(kPlaceAt) : std::string();
    const std::int16_t x = Coordinate(modMisc_Parse(place, 1, ',', 0));
    const std::int16_t y = Coordinate(modMisc_Parse(place, 2, ',', 0));
    const std::int16_t team = PlayerAt(slot).ConquestTeam;
    int sent = 0;
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      // Only creatures qualify: an in-use slot with no connection, of the requester's team, that
      // has a monster record.
      if (p.InUse == 0 || p.ConnectionIndex != NoConnection || p.ConquestTeam != team || p.MonsterIndex < 1) continue;
      MonsterRecord& m = Monsters.at(p.MonsterIndex);
      // A troop obeys only while it follows this requester; switching it to home mode at (x, y)
      // sends it there. Troops already at home or following someone else keep their place.
      if (m.Mode != MonsterModeFollow || m.Leader != slot) continue;
      m.Mode = MonsterModeHome;
      m.HomeX = x;
      m.HomeY = y;
      ++sent;
    }
    Send_V_Text(index, std::to_string(sent) + " troops sent to " + std::to_string(x) + ", " + std::to_string(y),
                kTextLightRed, 0);
  });
}

void modConquest_Send_Chat(std::int16_t index, const std::string& text) {
  Guard("modConquest_Send_Chat", [&] {
    // A message the spam check rejects is dropped before anything is logged or sent.
    if (modMisc_Spam_Chat(index, text, 0)) return;
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    const std::string line = me.Name.Trimmed() + " Teamsays: " + Strip_Control_Marks(text);
    Add_Log(line);
    // The speaker belongs to his own team, so his line comes back to him along with the others.
    Send_To_Team(me.ConquestTeam, line, kTextLightRed);
  });
}

void modConquest_Send_Team_Message(std::int16_t team, const std::string& text) {
  Guard("modConquest_Send_Chat", [&] { Send_To_Team(team, text, kTextPaleRed); });
}
