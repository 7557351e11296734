// Recent logons, kept to spot one person playing several accounts from one address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecentClientEntry {
  std::int16_t InUse = 0;
  std::string Name;
  std::string IP;
};

// Entries 1..size()-1; slot 0 is never used.
extern std::vector<RecentClientEntry> RecentClients;

// Forgets every logon: 100 free entries.
void RecentClients_Recreate();
