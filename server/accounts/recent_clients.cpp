// Stub until the recent-logon watch lands: only the table and its re-creation.
#include "accounts/recent_clients.h"

std::vector<RecentClientEntry> RecentClients;

void RecentClients_Recreate() { RecentClients.assign(101, RecentClientEntry{}); }
