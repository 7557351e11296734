/*
 * Handles the socket events of the listener and of slots 1..100. An accept takes the first closed
 * socket, resets its record and gives it a new serial; after that, the logon guard or the
 * duplicate-address limit may close it again at once. Every ending goes through
 * Clean_Closed_Connection, which calls the installed clean-up or else only resets the record. Each
 * handler runs inside GuardWith, with a lambda that builds the handler's error message from an
 * error's description.
 */
#include "core/connections/connection_slots.h"

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/connections/logon_guard.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/listener_watch.h"
#include "core/transport/receive.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "protocol/messages/text_messages.h"
#include "protocol/text_colors.h"

namespace {

SlotCleanup g_cleanup = nullptr;

// 0 means no slot is free; it can never be a client slot because slot 0 is the listener.
int FirstClosedSlot() {
  for (int i = 1; i <= kMaxConnections; ++i) {
    if (Winsock1().State(i) == platform::SocketState::Closed) return i;
  }
  return 0;
}

// The slot itself is left out, so the count covers only the other open connections from that
// address.
int OtherOpenConnectionsFrom(int slot, const std::string& ip) {
  int count = 0;
  for (int j = 1; j <= kMaxConnections; ++j) {
    if (j != slot && Winsock1().State(j) != platform::SocketState::Closed && Winsock1().RemoteHostIP(j) == ip) ++count;
  }
  return count;
}

}  // namespace

void Winsock1_ConnectionRequest(std::int16_t, std::int32_t requestID) {
  GuardWith([](const std::string& d) { return "Error: Winsock1_ConnectionRequest : " + d; }, [&] {
    // The guard is told whether a slot is free and may close one, so the search is repeated
    // afterwards.
    Logon_Guard_Make_Room(FirstClosedSlot() != 0);
    const int i = FirstClosedSlot();
    if (i == 0) {
      Add_Log("Client connection refused!");
      // Taken, told why and closed, so a waiting client hears no and the backlog stays free.
      static const std::vector<std::uint8_t> full = Text_Frame_Without_Slot(kServerFullText, kTextBlack);
      Winsock1().Reject(requestID, full);
      return;
    }
    // A failed accept returns with the record untouched.
    if (!Winsock1().Accept(i, requestID)) return;
    const auto index = static_cast<std::int16_t>(i);
    Client_Reset_For_Connection(index);
    // The new serial comes after the reset, so events scheduled for the slot's earlier connection
    // no longer match.
    Client_New_Serial(index);
    PendingText(index).TextSize(0);
    const std::string ip = Winsock1().RemoteHostIP(i);
    if (Logon_Guard_Refuses(ip)) {
      // Counted for the address's summary line instead of a line each.
      Winsock1().Close(i);
      Clean_Closed_Connection(index);
      return;
    }
    Logon_Guard_Connected(index);
    Add_Log_Limited("Client connected on " + std::to_string(i) + ", IP: " + ip);
    // The connection stays while fewer than MAXDUPIP others share its address. With 2, the third
    // connection sees 2 others and is booted; with 0, even the first one is booted.
    if (OtherOpenConnectionsFrom(i, ip) < Settings.MAXDUPIP) return;
    Add_Log_Limited("Booted multi-dup IP : " + ip);
    Winsock1().Close(i);
    Clean_Closed_Connection(index);
  });
}

void Winsock1_Close(std::int16_t Index) {
  GuardWith([](const std::string&) { return std::string("Error: Winsock1_Close"); }, [&] {
    // Slot 0 is the listener, so closing it does nothing here.
    if (Index == 0) return;
    Winsock1().Close(Index);
    const ClientRecord& c = ClientAt(Index);
    const std::string line = "Connection '" + c.ClientName.Trimmed() + "' (" + std::to_string(Index) + ") closed.";
    // A stranger's connections may come by the thousand; an account's are few.
    if (c.ClientState < ClientLoggedOn) {
      Add_Log_Limited(line);
    } else {
      Add_Log(line);
    }
    Clean_Closed_Connection(Index);
  });
}

void Winsock1_Error(std::int16_t Index, std::int16_t Number, const std::string& Description) {
  GuardWith([](const std::string&) { return std::string("Error: Winsock1_Error"); }, [&] {
    Add_Log("Winsock1(" + std::to_string(Index) + ") error: " + std::to_string(Number) + " : " + Description +
            " : ClientState = " + std::to_string(ClientAt(Index).ClientState));
    Winsock1_Close(Index);
    // Winsock1_Close has already cleaned the slot, so this cleans a free slot again. For index 0
    // it is the only clean-up, because Winsock1_Close skips the listener.
    Clean_Closed_Connection(Index);
    if (Index == 0) Listener_Reopen_If_Closed();
  });
}

void Clean_Closed_Connection(std::int16_t Index) {
  GuardWith([](const std::string& d) { return "Error: Clean_Closed_Connection : " + d; }, [&] {
    // g_cleanup is null until SetSlotCleanup installs a function.
    if (g_cleanup) {
      g_cleanup(Index);
    } else {
      Client_Reset_Free(Index);
    }
  });
}

void Boot_Client(std::int16_t cIndex) { Winsock1_Close(cIndex); }

void SetSlotCleanup(SlotCleanup cleanup) { g_cleanup = cleanup; }
