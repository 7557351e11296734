// Checks for one person behind several characters: two in the world from one
// address and one machine text, and accounts with more than one active character.
#pragma once

#include <cstdint>
#include <string>

// Warns the administrators of every pair of characters in the world (or
// entering it) that share address and machine text; run at each entry.
void modMisc_Dup_IP_Check();
// "MULTIACTIVECHECK": lists every pair of active characters of one account.
void modMisc_Check_Multi_Player_Active(std::int16_t index);
// The address up to and including its second "."; the whole text when it has fewer.
std::string modMisc_IP_Header(const std::string& address);
