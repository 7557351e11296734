// The chat restrictions administrators lay on players: the muzzles and the
// interval between two global chats.
#pragma once

#include <cstdint>
#include <string>

// Each takes the whole command text; the character's name follows the
// keyword, and each toggles one flag of his record.
// "MUZZLE name": chat, emotes and tells; told to the world.
void modMisc_Muzzle_Player(std::int16_t index, const std::string& text);
// "MUZZLEGLOBAL name": global chat, also kept in the account's record; only
// the administrator who laid it, or a super administrator, lifts it.
void modMisc_Global_Muzzle_Player(std::int16_t index, const std::string& text);
// "MUZZLESILENT name": his chat reaches the ultra administrators only; also
// for a character who is not in the world.
void modMisc_Muzzle_Silent(std::int16_t index, const std::string& text);
// "MUZZLEPOST name": no posts; his posts are deleted whichever way it went.
void modMisc_Muzzle_Post(std::int16_t index, const std::string& text);
// "MUZZLEMAIL name": no mail.
void modMisc_Muzzle_Mail(std::int16_t index, const std::string& text);
// "GLOBALDELAY [seconds]": shows or sets the global-chat interval; negative
// turns global chat off.
void modMisc_Set_Global_Delay(std::int16_t index, const std::string& text);
