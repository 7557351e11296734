/*
 * Implements the player keywords that flip or set one field of the speaker's own record, each
 * record found through Command_Slot of the connection index. The on/off switches all go through
 * Player_Switch_Toggle, which inverts the field and reports the new state in orange. The role,
 * profile, CPU text and aim setters write their field directly, and of these only the role change
 * sends a reply.
 */
#include "commands/player/player_switches.h"

#include <algorithm>

#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

void Player_Switch_Toggle(std::int16_t index, std::int16_t& field, const char* onText, const char* offText) {
  field = static_cast<std::int16_t>(~field);
  // The reply follows the inverted value, so the text always matches the state just stored.
  Send_V_Text(index, field != 0 ? onText : offText, kTextOrange, 0);
}

void Player_Ignore_Posts(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).IgnorePosts, "You are now ignoring posts",
                       "You are now getting posts");
}

void Player_Ignore_Guild_Chat(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).IgnoreGuildChat, "You are now ignoring guild chat",
                       "You are now getting guild chat");
}

void Player_Ignore_Global(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).IgnoreGlobal, "You are now ignoring global chat",
                       "You are now getting global chat");
}

void Player_Ignore_Notices(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).IgnoreNotices, "You are now ignoring player notices",
                       "You are now getting player notices");
}

void Player_Ignore_Tell(std::int16_t index) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  // Players must always be able to reach the staff that watches over them.
  if (p.Admin != 0 && p.SuperAdmin == 0) {
    // Refused before the toggle, so IgnoreTell keeps its value; a super administrator passes
    // whatever Admin holds.
    Send_V_Text(index, "@ admins are NOT allowed to ignore tells.", kTextOrange, 0);
    return;
  }
  Player_Switch_Toggle(index, p.IgnoreTell, "You are now ignoring /tell", "You are now getting /tell");
}

void Player_Allow_Magic_Switch(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).AllowMagic, "You may now have players cast magic on you.",
                       "You have forbidden players from casting magic on you.");
}

void Player_Ignore_Soccer(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).IgnoreSoccer, "You are now ignoring soccer messages",
                       "You are now getting soccer messages");
}

void Player_Secure_Trade_Switch(std::int16_t index) {
  Player_Switch_Toggle(index, PlayerAt(Command_Slot(index)).AcceptSecureTrade, "You can now do secure trade.",
                       "You have turned secure trade off.");
}

void Player_Soccer_Role(std::int16_t index, std::int16_t role) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  // The same role again drops to a plain player; any other role replaces the current one, so a
  // goalie typing REFEREE becomes referee at once.
  p.SoccerRole = p.SoccerRole == role ? SoccerPlayer : role;
  // The text is picked from the result: the plain-player case first, then role chooses goalie, and
  // any other role taken gets the referee text.
  const char* text = p.SoccerRole == SoccerPlayer ? "You are now in normal soccer mode."
                     : role == SoccerGoalie       ? "You are now in soccer goalie mode."
                                                  : "You are now in soccer referee mode.";
  Send_V_Text(index, text, kTextPaleBlue, 0);
}

void Player_Profile(std::int16_t index, std::int16_t step) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  // The sum is formed in int before clamping, so Profile 3 with step 1 gives 4, held to 3, and 0
  // with step -1 gives -1, held to 0.
  p.Profile = static_cast<std::int16_t>(std::clamp(p.Profile + step, 0, 3));
}

void Player_Cpu_Text(std::int16_t index, const std::string& rest) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  // Upper-casing and trimming run before the cut, so leading blanks use up none of the 30
  // characters; "  intel " is stored as "INTEL".
  p.CpuText.Assign(TrimBlanks(UCaseAscii(rest)).substr(0, 30));
  // The directory entry under the record's UUID is given the same stored text, so both copies
  // match.
  PlayerDirectory.at(p.UUID).CpuText = p.CpuText;
}

// The aim is stored as given, with no reply and no range check.
void Player_Aim(std::int16_t index, std::int16_t aim) { PlayerAt(Command_Slot(index)).SoccerMode = aim; }
