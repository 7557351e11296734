/*
 * Keeps RecentClients, a table of account keys with the address each last logged on from, and
 * answers whether a logon comes from an address another account used. Add records or updates the
 * account's entry, Check looks for a different account on the same address, and Remove clears
 * every entry of the account. Add and Check skip exempt connections, and all three run under
 * Guard.
 */
#include "accounts/bans/recent_clients.h"

#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/transport/socket_port.h"
#include "players/player_rights.h"

// Entries count from 1.
CheckedTable<RecentClientEntry> RecentClients(1);

namespace {

constexpr int kFreshEntries = 100;
constexpr int kGrowBy = 20;

// The key is trimmed and upper-cased, so " ALICE " and "alice" are the same account.
std::string Account_Key(const ClientRecord& c) { return UCaseAscii(c.ClientName.Trimmed()); }

// Administrators and exempted connections are neither recorded nor blocked.
bool Exempt(const ClientRecord& c) { return c.IpOk != 0 || modPlayer_Admin_Logon(c.ClientName.Raw()) > 0; }

}  // namespace

void RecentClients_Recreate() { RecentClients.Redim(kFreshEntries, false); }

void modMisc_Add_Recent_Client(std::int16_t index) {
  Guard("modMisc_Add_Recent_Client", [&] {
    const ClientRecord& c = ClientAt(index);
    if (Exempt(c)) return;
    const std::string key = Account_Key(c);
    // The address comes from the socket, not from anything the client sent as text.
    const std::string ip = Winsock1().RemoteHostIP(index);
    int place = 0;
    for (int i = RecentClients.Lower(); i <= RecentClients.Upper(); ++i) {
      RecentClientEntry& e = RecentClients(i);
      if (e.InUse == 0) {
        place = i;
        break;
      }
      // An entry of the account that lies after a hole is not reached: the
      // account then gets a second entry in the hole.
      if (e.Name.Trimmed() == key) {
        e.IP.Assign(ip);
        return;
      }
    }
    // With no hole, the new entry goes just past the old top and the table grows by 20: an upper
    // bound of 2 puts it at entry 3 and the bound becomes 22.
    if (place == 0) {
      place = RecentClients.Upper() + 1;
      RecentClients.Grow(kGrowBy);
    }
    RecentClientEntry& e = RecentClients(place);
    e.InUse = -1;
    e.Name.Assign(key);
    e.IP.Assign(ip);
  });
}

bool modMisc_Check_Recent_Client(std::int16_t index) {
  return Guard("modMisc_Check_Recent_Client", false, [&] {
    const ClientRecord& c = ClientAt(index);
    if (Exempt(c)) return false;
    const std::string key = Account_Key(c);
    const std::string ip = Winsock1().RemoteHostIP(index);
    for (const RecentClientEntry& e : RecentClients) {
      // The account's own entries never block it; the stored address is compared trimmed against
      // the socket address.
      if (e.InUse != 0 && e.IP.Trimmed() == ip && UCaseAscii(e.Name.Trimmed()) != key) return true;
    }
    return false;
  });
}

void modMisc_Recent_Client_Remove(std::int16_t index) {
  Guard("modMisc_Recent_Client_Remove", [&] {
    // Compares the raw texts, upper-cased but not trimmed, and clears every match, not just the
    // first.
    const std::string key = UCaseAscii(ClientAt(index).ClientName.Raw());
    for (RecentClientEntry& e : RecentClients) {
      if (e.InUse == 0 || UCaseAscii(e.Name.Raw()) != key) continue;
      e.InUse = 0;
      e.Name.Assign("");
      e.IP.Assign("");
    }
  });
}
