// Creating an account: a new record appended to client.dat and its name
// entered in the index.
#pragma once

#include <cstdint>
#include <string>

class pktLogon;
struct ClientRecord;

// What became of a new account.
enum class NewClient {
  Refused,  // none was made (the reason went to the connection)
  Waiting,  // made, but it may not log on yet: disabled until approved, or logons kept to perks accounts
  Ready,    // made, and its connection may come in at once
};

// Creates the account named by the message's UserName, PassWord and Email.
// index is the connection asking (1..100), or -1 when an administrator adds
// the account. hashed holds the hash of the password, made beforehand off
// the loop (the loop never makes one); a record without a hash makes no account.
NewClient modMisc_Add_New_Client(std::int16_t index, const pktLogon& logon, const ClientRecord& hashed);
// Why no account may be made of the message (a blank name or password, a
// name no account may bear, 'War', a reserved name, a name in use): the
// reason as it follows "Sorry, "; "" when one may. A reserved name is
// refused to a client only (index >= 0): the operator makes those accounts.
std::string New_Client_Refusal(std::int16_t index, const pktLogon& logon);
// The same; the connection is sent "Sorry, " and the reason. True when refused.
bool modMisc_New_Client_Refused(std::int16_t index, const pktLogon& logon);
