// Chats that reach a group chosen by rights rather than by place: the
// moderators' chat, the Ultra administrators' copy of a silently muzzled
// speaker's line, and the story line told to the whole world. (The
// administrators' chat, which is also the staff notice route, is
// commands/admin_chat.h.)
#pragma once

#include <cstdint>
#include <string>

// index is the sender's connection; only staff may send and receive.
void modMisc_Send_Mod_Chat(std::int16_t index, const std::string& text, std::int32_t color);
// index is the muzzled speaker's connection; kind names the chat the line
// came from ("chat", "whisper", "yell", "emote", "tell", "global").
void modMisc_Send_Silent_Chat(std::int16_t index, const std::string& kind, const std::string& text, std::int32_t color);
// "/PLOTCHAT text" or "/PC text": the text alone to everyone in the world.
void modMisc_Plot_Chat(std::int16_t index, const std::string& line);
