// Failed logons are counted on the connection (5 close it) and on its address
// (core/connections/logon_guard.h): a bad password, a name that has no
// account and a blank name alike.
#pragma once

#include <cstdint>

inline constexpr const char* kBlankLogonText = "Sorry, the logon name and the password may not be blank.";

void Count_Failed_Logon(std::int16_t index);
