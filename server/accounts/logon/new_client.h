// Creating an account: a new record appended to client.dat and its name
// entered in the index.
#pragma once

#include <cstdint>

class pktLogon;
struct ClientRecord;

// Creates the account named by the message's UserName, PassWord and Email.
// index is the connection asking (1..100), or -1 when an administrator adds
// the account. True only when the account is enabled and logons are not kept
// to perks accounts, so the connection may come in at once.
// hashed holds the hash of the password, made beforehand off the loop (the
// loop never makes one); a record without a hash makes no account.
bool modMisc_Add_New_Client(std::int16_t index, const pktLogon& logon, const ClientRecord& hashed);
// The refusals that come before an account is made (blank name or password,
// a reserved name, a name in use), each with its text; true when refused.
bool modMisc_New_Client_Refused(std::int16_t index, const pktLogon& logon);
