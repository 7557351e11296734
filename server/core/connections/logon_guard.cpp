#include "core/connections/logon_guard.h"

#include <array>
#include <map>

#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/transport/socket_port.h"
#include "platform/clock.h"

namespace {

constexpr double kMinute = 60.0;

struct AddressMinute {
  double Start = 0;
  int Failures = 0;
  bool Blocked = false;
  long Refused = 0;
};

std::map<std::string, AddressMinute> g_addresses;
// When each slot connected; a negative time marks a slot that has logged on
// (or was never connected through the listener).
std::array<double, kMaxConnections + 1> g_connected = [] {
  std::array<double, kMaxConnections + 1> unset{};
  unset.fill(-1);
  return unset;
}();
// Since when each logged-on connection has been out of the world (from its
// logon or from leaving the world); negative while its character is in the
// world and for connections that have not logged on.
std::array<double, kMaxConnections + 1> g_outside = [] {
  std::array<double, kMaxConnections + 1> unset{};
  unset.fill(-1);
  return unset;
}();

double Now() { return platform::Clock().MonotonicSeconds(); }

bool Over(const AddressMinute& m, double now) { return now - m.Start >= kMinute; }

void End_Minute(const std::string& ip, const AddressMinute& m) {
  if (!m.Blocked) return;
  Add_Log("NOTE: " + std::to_string(m.Refused) + " connections from " + ip +
          " were refused in the minute after its failed logons");
}

bool Awaiting_Logon(const ClientRecord& c) {
  return c.ClientState >= ClientAwaitingVersion && c.ClientState <= ClientAwaitingLogon;
}

}  // namespace

void Logon_Guard_Connected(std::int16_t index) {
  if (index < 1 || index > kMaxConnections) return;
  g_connected[static_cast<std::size_t>(index)] = Now();
  g_outside[static_cast<std::size_t>(index)] = -1;
}

void Logon_Guard_Logged_On(std::int16_t index) {
  if (index < 1 || index > kMaxConnections) return;
  g_connected[static_cast<std::size_t>(index)] = -1;
  // A logon after a logout on the same connection goes on with its time
  // outside: logging out and in again does not make a connection young.
  double& outside = g_outside[static_cast<std::size_t>(index)];
  if (outside < 0) outside = Now();
}

void Logon_Guard_Entered_World(std::int16_t index) {
  if (index >= 1 && index <= kMaxConnections) g_outside[static_cast<std::size_t>(index)] = -1;
}

void Logon_Guard_Left_World(std::int16_t index) {
  if (index >= 1 && index <= kMaxConnections) g_outside[static_cast<std::size_t>(index)] = Now();
}

void Logon_Guard_Failed(const std::string& ip) {
  const double now = Now();
  auto it = g_addresses.find(ip);
  if (it != g_addresses.end() && Over(it->second, now)) {
    End_Minute(ip, it->second);
    g_addresses.erase(it);
    it = g_addresses.end();
  }
  if (it == g_addresses.end()) it = g_addresses.emplace(ip, AddressMinute{now, 0, false, 0}).first;
  AddressMinute& m = it->second;
  if (++m.Failures > kAddressFailuresPerMinute && !m.Blocked) {
    m.Blocked = true;
    Add_Log("NOTE: more than " + std::to_string(kAddressFailuresPerMinute) + " failed logons from " + ip +
            " in a minute; its new connections are closed until the minute is over");
  }
}

bool Logon_Guard_Refuses(const std::string& ip) {
  const auto it = g_addresses.find(ip);
  if (it == g_addresses.end() || !it->second.Blocked) return false;
  if (Over(it->second, Now())) {
    End_Minute(ip, it->second);
    g_addresses.erase(it);
    return false;
  }
  ++it->second.Refused;
  return true;
}

namespace {

bool Stranger(std::int16_t i) {
  return g_connected[static_cast<std::size_t>(i)] >= 0 && Awaiting_Logon(ClientAt(i));
}

void Close_Overdue(double now) {
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    if (!Stranger(i)) continue;
    const double waited = now - g_connected[static_cast<std::size_t>(i)];
    const bool noVersion = ClientAt(i).ClientState == ClientAwaitingVersion && waited >= kVersionSeconds;
    if (!noVersion && waited < kPreLogonSeconds) continue;
    Add_Log_Limited("NOTE: connection " + std::to_string(i) + " closed: " +
                    (noVersion ? "no version within " + std::to_string(static_cast<int>(kVersionSeconds))
                               : "not logged on within " + std::to_string(static_cast<int>(kPreLogonSeconds))) +
                    " seconds of connecting, IP: " + Winsock1().RemoteHostIP(i));
    Winsock1_Close(i);
  }
}

// The logged-on connection that has stayed out of the world longest, when it
// has been out longer than kOutsideWorldSeconds; 0 when there is none. The
// state is checked as well as the time, so a character in the world (or on
// its way in) is never picked whatever the bookkeeping says.
std::int16_t Longest_Outside(double now) {
  std::int16_t longest = 0;
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const double since = g_outside[static_cast<std::size_t>(i)];
    const std::int16_t state = ClientAt(i).ClientState;
    if (since < 0 || state < ClientAwaitingVersion || state > ClientLoggedOn) continue;
    if (Winsock1().State(i) == platform::SocketState::Closed) continue;
    if (now - since <= kOutsideWorldSeconds) continue;
    if (longest == 0 || since < g_outside[static_cast<std::size_t>(longest)]) longest = i;
  }
  return longest;
}

}  // namespace

void Logon_Guard_Make_Room(bool slotFree) {
  Close_Overdue(Now());
  int strangers = 0;
  std::int16_t oldest = 0;
  bool oldestHasVersion = true;
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    if (!Stranger(i)) continue;
    ++strangers;
    const bool hasVersion = ClientAt(i).ClientState != ClientAwaitingVersion;
    const double connected = g_connected[static_cast<std::size_t>(i)];
    // One that has not even sent its version goes before one that has.
    if (oldest == 0 || (oldestHasVersion && !hasVersion) ||
        (hasVersion == oldestHasVersion && connected < g_connected[static_cast<std::size_t>(oldest)])) {
      oldest = i;
      oldestHasVersion = hasVersion;
    }
  }
  if (slotFree && strangers < kMostStrangers) return;
  // With every slot taken, one that has sat out of the world for long goes
  // before a young stranger, who may be a player on the way in; strangers
  // past their half of the slots go first all the same.
  if (!slotFree && strangers < kMostStrangers) {
    const double now = Now();
    const std::int16_t idle = Longest_Outside(now);
    if (idle != 0) {
      Add_Log_Limited("NOTE: connection " + std::to_string(idle) + " closed for a new one: every slot was taken and it " +
                      "had stayed out of the world for " +
                      std::to_string(static_cast<long>(now - g_outside[static_cast<std::size_t>(idle)])) +
                      " seconds, IP: " + Winsock1().RemoteHostIP(idle));
      Winsock1_Close(idle);
      return;
    }
  }
  if (oldest == 0) return;
  Add_Log_Limited("NOTE: connection " + std::to_string(oldest) + " closed for a new one: " + std::to_string(strangers) +
                  " connections had not logged on, IP: " + Winsock1().RemoteHostIP(oldest));
  Winsock1_Close(oldest);
}

void Logon_Guard_Pass() {
  const double now = Now();
  for (auto it = g_addresses.begin(); it != g_addresses.end();) {
    if (!Over(it->second, now)) {
      ++it;
      continue;
    }
    End_Minute(it->first, it->second);
    it = g_addresses.erase(it);
  }
  Close_Overdue(now);
}

void Logon_Guard_Init() {
  g_addresses.clear();
  g_connected.fill(-1);
  g_outside.fill(-1);
}
