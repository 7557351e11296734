// The player keywords that set one field of the speaker's own record: the
// on/off switches, the soccer role and the aim. Other subsystems read the
// fields; these only set them.
#pragma once

#include <cstdint>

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

// IGNORESOCCER: the goal notices of the ball game.
void Player_Ignore_Soccer(std::int16_t index);

// SECURETRADE: whether others may open a secure trade with the speaker
// (PlayerRecord.AcceptSecureTrade, not 0 = accepted; a new character refuses).
void Player_Secure_Trade_Switch(std::int16_t index);

// GOALIE and REFEREE: typing the role one holds goes back to
// a plain player; typing the other role takes it at once.
void Player_Soccer_Role(std::int16_t index, std::int16_t role);

// AIMMID, AIMLOW and AIMHIGH: the height of the speaker's attacks and kicks. Silent.
void Player_Aim(std::int16_t index, std::int16_t aim);
