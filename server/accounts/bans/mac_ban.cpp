/*
 * Checks a network address against the machine texts in IpBans and ignores the cpu id. Guard's
 * fallback result is 0.
 */
#include "accounts/bans/mac_ban.h"

#include "accounts/bans/ban_records.h"
#include "accounts/bans/ban_rules.h"
#include "base/error_guard.h"
#include "base/text.h"

std::int16_t modMisc_Check_MAC_Ban(const std::string&, const std::string& macAddress) {
  return Guard("modMisc_Check_MAC_Ban", std::int16_t{0}, [&] {
    const std::string key = UCaseAscii(TrimBlanks(macAddress));
    // A blank address returns 0 before the loop, so it never matches entries whose Info2Data1 is
    // blank.
    if (key.empty()) return std::int16_t{0};
    for (int i = 1; i <= IpBans.Upper(); ++i) {
      const BanRecord& b = IpBans(i);
      // Expired bans are skipped but stay in the table.
      if (b.InUse == 0 || Ban_Expired(b)) continue;
      if (UCaseAscii(b.Info2Data1.Trimmed()) == key) return std::int16_t{-1};
    }
    return std::int16_t{0};
  });
}
