// The players' guild commands, each with the whole typed text or the connection alone.
#pragma once

#include <cstdint>
#include <string>

// Guild chat: text is what follows the keyword.
void modGuild_Send_Chat(std::int16_t index, const std::string& text);
// The name is read from character 14 on; the keyword alone, 12 characters, only gets the price in
// reply.
void modGuild_Create(std::int16_t index, const std::string& text);
void modGuild_Jail(std::int16_t index);
void modGuild_NPC_Buy(std::int16_t index, const std::string& text);
void modGuild_NPC_Sell(std::int16_t index, const std::string& text);
void modGuild_NPC_Follow(std::int16_t index);
void modGuild_NPC_Home(std::int16_t index);
void modGuild_NPC_Guard(std::int16_t index);
void modGuild_NPC_NewHome(std::int16_t index);
void modGuild_Tax(std::int16_t index, const std::string& text);
void modGuild_Storage(std::int16_t index);
// The guild name is everything from character 15 on, untrimmed, and it is echoed that way in the
// replies.
void modGuild_Destroy(std::int16_t index, const std::string& text);
void modGuild_Transfer(std::int16_t index, const std::string& text);
void modGuild_Invite(std::int16_t index, const std::string& text);
void modGuild_Join(std::int16_t index, const std::string& text);
void modGuild_List(std::int16_t index);
void modGuild_Rank(std::int16_t index, const std::string& text);
void modGuild_Rule(std::int16_t index, const std::string& text);
void modGuild_Member(std::int16_t index, const std::string& text);
void modGuild_Quit(std::int16_t index, const std::string& text);
void modGuild_Kick(std::int16_t index, const std::string& text);
void modGuild_Promote(std::int16_t index, const std::string& text);
void modGuild_Demote(std::int16_t index, const std::string& text);
void modGuild_Land_Claim(std::int16_t index);
void modGuild_Un_Land_Claim(std::int16_t index);
// Owner only: the text is trimmed, stripped of the steering marks and cut to 200 characters.
void modGuild_Message(std::int16_t index, const std::string& text);
// The amount must be positive, no more than the gold carried, and must not push the bank past the
// 32-bit maximum; it credits the bank and the depositor's member entry.
void modGuild_Deposit(std::int16_t index, const std::string& text);
// Owner only: the amount runs from 1 to ITEMSTACKLIMIT and may not exceed the bank; only what the
// pack can take leaves the bank.
void modGuild_Withdraw(std::int16_t index, const std::string& text);
// Toggles the caller in the named guild's request list; the owner gets his own list instead.
void modGuild_Request(std::int16_t index, const std::string& text);
void modGuild_War(std::int16_t index, const std::string& text);
void modGuild_Peace(std::int16_t index, const std::string& text);
void modGuild_No_War(std::int16_t index);
void modGuild_Guild(std::int16_t index, const std::string& text);
