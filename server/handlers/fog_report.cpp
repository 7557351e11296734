// The client's report on its world fog and game hour: a client that shows no
// fog is removed, one whose hour is off is reported to the staff.
#include <string>

#include "base/error_guard.h"
#include "commands/admin_chat.h"
#include "core/connections/connection_slots.h"
#include "core/settings/settings.h"
#include "core/transport/trailer_checks.h"
#include "handlers/request_frame.h"
#include "handlers/request_handlers.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

namespace {
}  // namespace

void Recv_Info3(std::int16_t Index, InFrame& in) {
  static clsPktInfo3 report;
  Guard("Recv_Info3", [&] {
    if (!Recv_Framed_Message(Index, in, report)) return;
    if (!Request_In_World(Index)) return;
    if (Settings.DISABLECLIENTSECURITY != 0) return;
    const PlayerRecord& p = Request_Player(Index);
    const bool staff = p.Admin != 0 || p.SuperAdmin != 0;
    const std::string name = p.Name.Trimmed();
    if (report.Data1() == 0 && !staff) {
      modMisc_Send_Admin_Chat(0, name + " was booted for world fog cheating.", kTextPaleBlue);
      Winsock1_Close(Index);
      return;
    }
    // The server's hour may run one ahead of the client's; midnight does not wrap.
    const int hour = WorldState.Hour;
    if (hour == report.Data2() || hour == report.Data2() + 1) return;
    if (staff) return;
    modMisc_Send_Admin_Chat(
        0, name + " was (not) booted for hour cheating. " + std::to_string(hour) + "/" + std::to_string(report.Data2()),
        kTextPaleBlue);
  });
}
