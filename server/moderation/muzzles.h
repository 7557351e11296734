// The chat restrictions administrators lay on players: the muzzles and the
// interval between two global chats.
#pragma once

#include <cstdint>
#include <string>

// Each takes the whole command text; the character's name follows the keyword.
void modMisc_Muzzle_Player(std::int16_t index, const std::string& text);
void modMisc_Global_Muzzle_Player(std::int16_t index, const std::string& text);
void modMisc_Muzzle_Silent(std::int16_t index, const std::string& text);
void modMisc_Muzzle_Post(std::int16_t index, const std::string& text);
void modMisc_Muzzle_Mail(std::int16_t index, const std::string& text);
// "GLOBALDELAY [seconds]": shows or sets the global-chat interval.
void modMisc_Set_Global_Delay(std::int16_t index, const std::string& text);
