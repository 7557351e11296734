// The player keywords that set one field of the speaker's own record: the
// on/off switches, the soccer role and the aim. Other subsystems read the
// fields; these only set them.
#pragma once

#include <cstdint>
#include <string>

// PlayerRecord.SoccerRole
inline constexpr std::int16_t SoccerPlayer = 0;
inline constexpr std::int16_t SoccerGoalie = 1;
inline constexpr std::int16_t SoccerReferee = 2;
// PlayerRecord.SoccerMode, the aim of attacks and kicks
inline constexpr std::int16_t AimMid = 0;
inline constexpr std::int16_t AimLow = 1;
inline constexpr std::int16_t AimHigh = 2;

// Inverts the switch bit for bit (-1 and 0 trade places; any other value is
// inverted too) and tells the speaker, colour 6: onText when it ends nonzero.
void Player_Switch_Toggle(std::int16_t index, std::int16_t& field, const char* onText, const char* offText);

// The IGNORE... switches: what the speaker hears.
void Player_Ignore_Posts(std::int16_t index);
void Player_Ignore_Guild_Chat(std::int16_t index);
void Player_Ignore_Global(std::int16_t index);
// IGNORESOCCER: the goal notices of the ball game.
void Player_Ignore_Soccer(std::int16_t index);
// Notices of players entering and leaving, and of the weather's bite.
void Player_Ignore_Notices(std::int16_t index);
// Tells to him are refused; a plain administrator may not hide from them.
void Player_Ignore_Tell(std::int16_t index);

// ALLOWMAGIC: whether other players may cast spells on the speaker
// (PlayerRecord.AllowMagic, not 0 = allowed; a new character refuses).
void Player_Allow_Magic_Switch(std::int16_t index);

// SECURETRADE: whether others may open a secure trade with the speaker
// (PlayerRecord.AcceptSecureTrade, not 0 = accepted; a new character refuses).
void Player_Secure_Trade_Switch(std::int16_t index);

// GOALIE and REFEREE: typing the role one holds goes back to
// a plain player; typing the other role takes it at once.
void Player_Soccer_Role(std::int16_t index, std::int16_t role);

// PROFILE UP and PROFILE DOWN: one step between standing (0) and lying (3),
// held at the ends. Silent.
void Player_Profile(std::int16_t index, std::int16_t step);

// CPU: rest is the text after the keyword and its blank; it is stored
// upper-cased and trimmed, at most 30 characters, in the record and in the
// character's directory entry, where the logon compares it. Silent.
void Player_Cpu_Text(std::int16_t index, const std::string& rest);

// AIMMID, AIMLOW and AIMHIGH: the height of the speaker's attacks and kicks. Silent.
void Player_Aim(std::int16_t index, std::int16_t aim);
