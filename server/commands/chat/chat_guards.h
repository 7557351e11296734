// What stands between a player's line and its listeners: the muzzle, the spam
// guard, the ignore lists, and the in-band marks and control bytes a player
// may not relay.
#pragma once

#include <cstdint>
#include <string>

// True when the line must be dropped: the character is muzzled (or, with
// global set, muzzled for global chat). The speaker is told so.
bool modMisc_Muzzled(std::int16_t slot, const std::string& text, std::int16_t global);
// True when the line must be dropped: the same line came too often in a row
// on the connection; at twice SPAMCOUNT the sender is booted.
bool modMisc_Spam_Chat(std::int16_t index, const std::string& text, std::int16_t mail);
// True when the listener's ignore list holds the speaker's UUID.
bool Ignores(std::int16_t listenerSlot, std::int16_t speakerSlot);
// "IGNORE name": adds the named character to the list, or takes it off.
void modMisc_Ignore_Player(std::int16_t index, const std::string& text);
// "IGNORE": shows the list.
void modMisc_Disp_Ignore_List(std::int16_t index);
// The text without the client's in-band control marks, and with every control
// byte replaced by "?" as the log shows it, so that a player can neither steer
// another client's windows nor forge lines in them (a CR LF) by typing them.
// Every text a player types for others to read or for the stores goes through it.
std::string Strip_Control_Marks(std::string text);
