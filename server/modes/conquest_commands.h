// The players' conquest commands: the shop (TEAMBUY), the team report
// (TEAM), orders to the troops that follow (TEAMGOTO), the team chat, and
// the notices a team gets about its flags.
#pragma once

#include <cstdint>
#include <string>

// Team chat: text is what follows the keyword.
void modConquest_Send_Chat(std::int16_t index, const std::string& text);
// TEAMBUY alone lists the shop; TEAMBUY n buys shop number n. text is the whole command line.
void modConquest_Buy(std::int16_t index, const std::string& text);
// TEAMGOTO x,y: the creatures following the requester make for that place.
void modConquest_Goto_Command(std::int16_t index, const std::string& text);
// TEAM: the requester's team, points, flags and members.
void modConquest_Team_Command(std::int16_t index);
// A notice to every member of the team that is online (team 0: everyone without one).
void modConquest_Send_Team_Message(std::int16_t team, const std::string& text);
