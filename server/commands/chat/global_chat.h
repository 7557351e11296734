// Lines that reach everyone in the world, or a partner wherever he stands: a
// player's global chat, the notice that a character left the world, and the
// chat between the two partners of a secure trade.
#pragma once

#include <cstdint>
#include <string>

// One line per GLOBALCHATDELAY seconds for players (staff are never held);
// the caller has made the global muzzle test.
void modMisc_Send_Player_Global(std::int16_t index, const std::string& text);
// " has left the world." to the other players, unless they ignore notices;
// a hidden account's leaving is told to the Ultra administrators only.
void modMisc_Send_Player_Exit_Msg(std::int16_t index);
// "/SECURECHAT text": the line to the trade partner, then to the speaker.
void modMisc_Send_Secure_Trade_Chat(std::int16_t index, const std::string& line);
