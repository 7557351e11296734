#include "commands/player/player_switches.h"

#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

void Player_Switch_Toggle(std::int16_t index, std::int16_t& field, const char* onText, const char* offText) {
  field = static_cast<std::int16_t>(~field);
  Send_V_Text(index, field != 0 ? onText : offText, kTextOrange, 0);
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
  p.SoccerRole = p.SoccerRole == role ? SoccerPlayer : role;
  const char* text = p.SoccerRole == SoccerPlayer ? "You are now in normal soccer mode."
                     : role == SoccerGoalie       ? "You are now in soccer goalie mode."
                                                  : "You are now in soccer referee mode.";
  Send_V_Text(index, text, kTextPaleBlue, 0);
}

void Player_Aim(std::int16_t index, std::int16_t aim) { PlayerAt(Command_Slot(index)).SoccerMode = aim; }
