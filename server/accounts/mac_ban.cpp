// The ban tables are not built yet: no machine is banned. The call leaves its
// name and the strings it was given in the start-up trace. Filled in with the bans.
#include "accounts/mac_ban.h"

#include "base/text.h"
#include "core/stub_trace.h"

std::int16_t modMisc_Check_MAC_Ban(const std::string& cpuId, const std::string& macAddress) {
  const std::string call = "modMisc_Check_MAC_Ban(" + TrimBlanks(cpuId) + ", " + TrimBlanks(macAddress) + ")";
  Stub_Trace(call.c_str());
  return 0;
}
