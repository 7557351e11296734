// What administrators look up about characters and accounts, and the
// shadowing of a player's view.
#pragma once

#include <cstdint>
#include <string>

// Each takes the whole command text; a name follows the keyword.
void modMisc_Whois_Player(std::int16_t index, const std::string& text);
void modMisc_Client_Info(std::int16_t index, const std::string& text);
void modMisc_Disp_UUID(std::int16_t index, const std::string& text);
// Toggles the active flag of a stored character.
void modMisc_Player_Active(std::int16_t index, const std::string& text);
// With a name mirrors that player's traffic to the caller; alone ends it.
void modMisc_Shadow(std::int16_t index, const std::string& text);
// The player slots, and the live monsters, counted by kind.
void modMisc_Player_Count(std::int16_t index);
void modMisc_Monster_Count(std::int16_t index);
