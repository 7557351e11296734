// Recent logons, kept to spot one person playing several accounts from one
// address: each account's name with the address it last logged on from.
#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

struct RecentClientEntry {
  std::int16_t InUse = 0;
  FixedText Name{20};  // trimmed and upper-cased, blank padded
  FixedText IP{15};
};

// Entries 1..N; a removed entry is a hole the next logon fills.
extern CheckedTable<RecentClientEntry> RecentClients;

// Forgets every logon: 100 free entries (every read of the settings).
void RecentClients_Recreate();

// Records the connection's successful logon (not for an administrator's
// account, nor for a connection exempted with IpOk).
void modMisc_Add_Recent_Client(std::int16_t index);
// True when another account has logged on recently from the connection's
// address: the logon is then blocked.
bool modMisc_Check_Recent_Client(std::int16_t index);
// Removes every entry of the connection's account.
void modMisc_Recent_Client_Remove(std::int16_t index);
