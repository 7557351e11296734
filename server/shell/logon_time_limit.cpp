#include "shell/logon_time_limit.h"

#include <algorithm>
#include <string>

#include "base/dates.h"
#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "world/view/view_window.h"

namespace {

// True when the account has used up its minutes and was booted.
bool CountMinute(std::int16_t index) {
  ClientRecord& c = ClientAt(index);
  ++c.LogonMinutes;
  if (c.LogonMinutes < Settings.LOGONTIMELIMIT) return false;
  c.LockoutTime = SerialFromDate(platform::Clock().LocalNow());
  c.LogonMinutes = 0;
  Add_Log("LOGONTIMELIMIT_NOTE : Booted " + c.ClientName.Trimmed());
  Boot_Client(index);
  modWorld_Send_Update(0, 0, 0, -1);
  return true;
}

}  // namespace

void Logon_Time_Limit_Pass() {
  if (Settings.LOGONTIMELIMIT == 0) return;
  const int last = std::min<int>(Settings.MAXALLOWEDCLIENTS, kMaxConnections);
  for (std::int16_t i = 1; i <= last; ++i) {
    // One bad slot is logged and skipped; the others still get their minute.
    Guard("Timer6_Timer", [&] {
      if (ClientAt(i).ClientState == ClientLoggedOn && CountMinute(i)) return;
      const ClientRecord& c = ClientAt(i);
      if (c.ClientState != ClientInWorld) return;
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      if (p.Admin == 0 && p.SuperAdmin == 0) CountMinute(i);
    });
  }
}
