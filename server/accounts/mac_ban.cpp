// The ban tables are not built yet: no machine is banned. Filled in with the bans.
#include "accounts/mac_ban.h"

std::int16_t modMisc_Check_MAC_Ban(const std::string&, const std::string&) { return 0; }
