// The logon and logout messages: a connection in state 3 logs on to state 4
// and is answered with one bare byte; a logout takes it back to state 3.
#include <array>
#include <string>
#include <vector>

#include "accounts/account_commands.h"
#include "accounts/account_handlers.h"
#include "accounts/bans/recent_client_commands.h"
#include "accounts/bans/recent_clients.h"
#include "accounts/logon/logon_gate.h"
#include "accounts/logon/password_work.h"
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

namespace {

// The logon message of each connection, kept while its password work runs.
std::array<std::vector<std::uint8_t>, kMaxConnections + 1>& KeptLogons() {
  static std::array<std::vector<std::uint8_t>, kMaxConnections + 1> kept;
  return kept;
}

// The gate and what follows its answer. While the password work is away the
// connection gets nothing yet; this runs again when the work is back.
void Decide_Logon(std::int16_t Index, const pktLogon& logon) {
  ClientRecord& c = ClientAt(Index);
  const std::string who = std::to_string(Index);
  const std::string user = TrimBlanks(logon.UserName());
  const std::string ip = Winsock1().RemoteHostIP(Index);
  const bool in = modMisc_Check_Client_Logon(Index, logon);
  if (Password_Work_Pending(Index)) return;
  Password_Answer_Used(Index);
  KeptLogons().at(static_cast<std::size_t>(Index)).clear();
  if (in) {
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
}

}  // namespace

void Recv_Logon(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string& d) { return "Error: Recv_Logon : " + d; }, [&] {
    static pktLogon logon;
    const auto size = static_cast<std::size_t>(logon.Size());
    if (!Recv_Checked(Index, in, size)) return;
    if (ClientAt(Index).ClientState != ClientAwaitingLogon) return;
    // Decoded only when it will be used: a logged-on client's stray logons cost no text work.
    const auto bytes = in.Bytes().first(size);
    logon.SetData(bytes);
    KeptLogons().at(static_cast<std::size_t>(Index)).assign(bytes.begin(), bytes.end());
    Password_Answer_Used(Index);
    Decide_Logon(Index, logon);
  });
}

void Resume_Logon(std::int16_t Index) {
  GuardWith([](const std::string& d) { return "Error: Recv_Logon : " + d; }, [&] {
    static pktLogon logon;
    const std::vector<std::uint8_t>& kept = KeptLogons().at(static_cast<std::size_t>(Index));
    if (ClientAt(Index).ClientState != ClientAwaitingLogon || kept.empty()) return;
    logon.SetData(kept);
    Decide_Logon(Index, logon);
  });
}

void Recv_Logout(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string& d) { return "Error: Recv_Logout : " + d; }, [&] {
    static clsPktLogout logout;
    if (!Recv_Framed_Message(Index, in, logout)) return;
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientLoggedOn) return;
    modMisc_Password_Change_Forget(Index);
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
