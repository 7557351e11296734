// Creating an account: a new record appended to client.dat and its name
// entered in the index.
#pragma once

#include <cstdint>

class pktLogon;

// Creates the account named by the message's UserName, PassWord and Email.
// index is the connection asking (1..100), or -1 when an administrator adds
// the account. True only when the account is enabled and logons are not kept
// to perks accounts, so the connection may come in at once.
bool modMisc_Add_New_Client(std::int16_t index, const pktLogon& logon);
