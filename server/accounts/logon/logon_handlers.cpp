// The logon and logout messages: a connection in state 3 logs on to state 4
// and is answered with one bare byte; a logout takes it back to state 3.
#include <string>

#include "accounts/account_handlers.h"
#include "accounts/bans/recent_client_commands.h"
#include "accounts/bans/recent_clients.h"
#include "accounts/logon/logon_gate.h"
#include "accounts/name_list.h"
#include "accounts/store/client_save.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/connections/logon_guard.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/transport/handshake.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "core/transport/trailer_checks.h"
#include "protocol/messages/handshake_messages.h"
#include "world/world_log.h"

namespace {

void Send_Reply(std::int16_t index, std::uint8_t reply) {
  const std::uint8_t bytes[] = {reply};
  Send_Data(index, bytes, 0, 0);
}

}  // namespace

void Recv_Logon(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string& d) { return "Error: Recv_Logon : " + d; }, [&] {
    static pktLogon logon;
    const auto size = static_cast<std::size_t>(logon.Size());
    if (!Recv_Checked(Index, in, size)) return;
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientAwaitingLogon) return;
    // Decoded only when it will be used: a logged-on client's stray logons cost no text work.
    logon.SetData(in.Bytes().first(size));
    const std::string who = std::to_string(Index);
    const std::string user = TrimBlanks(logon.UserName());
    const std::string ip = Winsock1().RemoteHostIP(Index);
    if (modMisc_Check_Client_Logon(Index, logon)) {
      c.ClientState = ClientLoggedOn;
      Logon_Guard_Logged_On(Index);
      modWorld_Log("Client " + who + " logged in as '" + user + "' on IP: " + ip);
      Send_Reply(Index, kReplyAccepted);
      Update_Name_List();
      modMisc_Check_Secret_Client(Index);
      modMisc_Add_Recent_Client(Index);
      modMisc_Report_Recent_Client_Faults(-1);
      return;
    }
    // Refusals come from strangers, who could otherwise fill the log.
    Add_Log_Limited("Client " + who + " denied login! User=" + user + " on IP: " + ip);
    Send_Reply(Index, kReplyRefused);
    // A recent-client block has emptied the record: the connection has no
    // further use and goes; so does one that keeps guessing names or passwords.
    if (c.ClientState == ClientFree) {
      Winsock1_Close(Index);
    } else if (c.BadPasswords >= kMaxBadPasswords) {
      Add_Log_Limited("NOTE: connection " + who + " closed after " + std::to_string(kMaxBadPasswords) +
                      " failed logons, last User=" + user + " on IP: " + ip);
      Winsock1_Close(Index);
    }
  });
}

void Recv_Logout(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string& d) { return "Error: Recv_Logout : " + d; }, [&] {
    static clsPktLogout logout;
    if (!Recv_Framed_Message(Index, in, logout)) return;
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientLoggedOn) return;
    Write_Back_Account(Index);
    modWorld_Log("Client " + c.ClientName.Raw() + " (" + std::to_string(Index) + ") logged out");
    c.ClientState = ClientAwaitingLogon;
    c.ClientName.Assign("");
    c.PlayerIndex = -1;
    c.Perks = 0;
    c.Mod = 0;
    c.GlobalMuzzle = 0;
    c.IpOk = 0;
    c.Secret = 0;
    // MacBanned stays: it belongs to the machine, taken once at the handshake,
    // and a logout must not lift it for the next logon on this connection.
    Update_Name_List();
  });
}
