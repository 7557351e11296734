// Taking an account onto a connection. While a user is logged on, the slot's
// record is the working copy of the account and goes back to client.dat whole,
// so every account field must come from the stored record: a value the slot
// kept from an earlier account on the same connection would otherwise be
// written into this one.
#pragma once

#include "core/connections/client_record.h"

// Copies the account fields of the stored record into the connection's record
// (name, password and its hash, e-mail, approval, dates, minutes used, lock-out,
// record number, perks, moderator and global muzzle) and stamps logonTime as
// its last logon. The connection's own fields (state, character, counters,
// machine) stay as they are.
void Copy_Account(const ClientRecord& account, ClientRecord& connection, double logonTime);
