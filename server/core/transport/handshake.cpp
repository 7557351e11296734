/*
 * Handles the first two messages of a connection, each only in its expected client state. The
 * version moves the client to awaiting the machine report and sets up its check-byte rows. The
 * machine report records the machine strings, applies the optional ban check and moves the client
 * to awaiting logon.
 */
#include "core/transport/handshake.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/check_byte_rows.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "core/transport/trailer_checks.h"
#include "protocol/messages/handshake_messages.h"

namespace {
MacBanCheck g_mac_ban = nullptr;
}

void SetMacBanCheck(MacBanCheck check) { g_mac_ban = check; }

void Recv_Version(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string& d) { return "Error: Recv_Version : " + d; }, [&] {
    static const pktVersion ours;
    const auto bytes = in.Read(static_cast<std::size_t>(ours.Size()));
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientAwaitingVersion) return;
    if (ours.IsEqual(bytes)) {
      c.ClientState = ClientAwaitingInfo2;
      const std::uint8_t reply[] = {kReplyAccepted};
      // The accept byte goes out before modMisc_Setup_RandomByte sends the seed, so the client
      // gets the reply first.
      Send_Data(Index, reply, 0, 0);
      modMisc_Setup_RandomByte(Index);
    } else {
      // A client of another version hears no and goes; its slot is simply reused later.
      const std::uint8_t reply[] = {kReplyRefused};
      Send_Data(Index, reply, 0, 0);
      Winsock1().Close(Index);
    }
  });
}

void Recv_Info2(std::int16_t Index, InFrame& in) {
  Guard("Recv_Info2", [&] {
    static clsPktInfo2 info;
    if (!Recv_Framed_Message(Index, in, info)) return;
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientAwaitingInfo2) return;
    c.CpuId.Assign(info.Data2());
    c.MacAddress.Assign(info.Data1());
    c.MacBanned = 0;
    // Without an installed check, MacBanned stays at the 0 set just above.
    if (g_mac_ban && g_mac_ban(c.CpuId.Raw(), c.MacAddress.Raw())) c.MacBanned = -1;
    c.ClientState = ClientAwaitingLogon;
  });
}
