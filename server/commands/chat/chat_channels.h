// Chat channels: up to 255 named channels that players create, join with an
// optional password, talk on and leave. They live in memory only. The client's
// channel windows are steered by control texts on the channel's number that
// begin with "\\@@//".
#pragma once

#include <cstdint>
#include <string>

#include "players/bounded_array.h"

inline constexpr int kChatChannels = 255;
inline constexpr int kChannelMembers = 100;

struct ChatChannel {
  std::int16_t InUse = 0;  // -1 while the channel exists
  std::int32_t OwnerUUID = 0;
  std::string Name;      // as the creator typed it, trimmed; compared in any case
  std::string Password;  // empty for an open channel; compared exactly
  // Member slot i holds a character's player slot and UUID; 0 when free. A
  // member is live while that player slot still holds that UUID.
  BoundedArray<std::int16_t, 1, kChannelMembers> MemberIndex;
  BoundedArray<std::int32_t, 1, kChannelMembers> MemberUUID;
  std::int16_t MemberCount = 0;  // kept by join, quit and leaving; shown in the list
};

extern BoundedArray<ChatChannel, 1, kChatChannels> ChatChannels;
// The all-empty record copied over a channel to free it.
extern const ChatChannel ChatChannelEmpty;

// Every channel free, as at start.
void modMisc_Channel_Init();

// "/CHANNELCREATE name[,password]"
void modMisc_Channel_Create(std::int16_t index, const std::string& text);
// "/CHANNELDESTROY name": the owner's or an administrator's.
void modMisc_Channel_Destroy(std::int16_t index, const std::string& text);
// "/CHANNELJOIN name[,password]"
void modMisc_Channel_Join(std::int16_t index, const std::string& text);
// "/CHANNELQUIT number"
void modMisc_Channel_Quit(std::int16_t index, const std::string& text);
// "/CHANNELLIST"
void modMisc_Channel_List(std::int16_t index);
// A line on the channel: index 0 is the server, whose text goes out as it is;
// a player's text is dropped unless he is a member, and goes out as his name,
// " says: " and the text (in colour 13 from an administrator).
void modMisc_Channel_Send_Chat(std::int16_t index, std::int16_t channel, const std::string& text, std::int32_t color);
// Sends every live member the channel's member list anew, freeing the member
// slots whose character is gone.
void modMisc_Channel_Send_Player_List(std::int16_t channel);
// Takes a character that leaves the world out of every channel.
void modMisc_Channel_Clean(std::int16_t slot);
