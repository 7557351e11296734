// What the other players are told when a character enters the world, and the
// message of the day on request. (Leaving is told by commands/chat/global_chat.h;
// the leaver's chat channels are cleaned by commands/chat/chat_channels.h.)
#pragma once

#include <cstdint>
#include <string>

void modMisc_Send_Players_Online(std::int16_t index, bool notice);
void modMisc_MOTD(std::int16_t index, const std::string& text);
