// The logon gate: whether a connection awaiting its logon may log on, and the
// counts and flags that go with it.
#pragma once

#include <cstdint>

class pktLogon;

// Runs the checks in their order; the first that refuses sends its texts and
// ends with false. On true the account is copied into the connection's record.
// After a recent-client block the record is all zero (state 0). When the
// password work has been handed over (Password_Work_Pending), false means
// "not yet": the gate runs again when the answer is back.
bool modMisc_Check_Client_Logon(std::int16_t index, const pktLogon& logon);
// True when duplicate addresses are not allowed and another connection has
// the same remote address.
bool modMisc_Dup_IP(std::int16_t index);
// The logged-on accounts that count toward MAXALLOWEDCLIENTS: every
// connection with an account name that is no administrator's.
std::int16_t modMisc_Client_Count();
// Sets the connection's Secret when its account is on the SECRETCLIENT list.
void modMisc_Check_Secret_Client(std::int16_t index);

// Failed logons (bad passwords, names without an account) on one connection
// after which it is closed.
inline constexpr std::int16_t kMaxBadPasswords = 5;
