// What the other players are told when a character enters or leaves the
// world, the chat channels a leaving character is taken out of, and the
// message of the day on request.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Send_Players_Online(std::int16_t index, bool notice);
void modMisc_Send_Player_Exit_Msg(std::int16_t index);
void modMisc_Channel_Clean(std::int16_t slot);
void modMisc_MOTD(std::int16_t index, const std::string& text);
