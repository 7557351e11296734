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
  if (index >= 1 && index <= kMaxConnections) g_connected[static_cast<std::size_t>(index)] = Now();
}

void Logon_Guard_Logged_On(std::int16_t index) {
  if (index >= 1 && index <= kMaxConnections) g_connected[static_cast<std::size_t>(index)] = -1;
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
  if (oldest == 0 || (slotFree && strangers < kMostStrangers)) return;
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
}
