// What the logon gate asks of the bans. Names are compared trimmed and in
// upper case; an empty name, address or machine text matches nothing.
#pragma once

#include <cstdint>
#include <string>

// -1 when the account name stands on a "BANCLIENT=" line, else 0.
std::int16_t modPlayer_Banned(const std::string& name);
// The TempBans entry that bans the account, or -1. Entries past their last
// day are freed on the way.
std::int32_t modPlayer_Temp_Banned(std::int16_t index, const std::string& name);
// The IpBans entry that bans the connection (by account name, address or
// machine address), or -1; -1 for an account with an exception. Entries past
// their last day are freed on the way.
std::int32_t modPlayer_Temp_IP_Banned(std::int16_t index, const std::string& name);
// -1 when the name (already trimmed and upper-cased) has an exception, else 0.
std::int16_t modPlayer_IP_Ban_Exception(const std::string& name);
// The daily sweep: frees the account bans past their last day.
void modPlayer_Process_Temp_Ban();
