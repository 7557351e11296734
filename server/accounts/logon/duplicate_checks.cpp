/*
 * Looks for one person behind several characters: pairs of connections entering or in the world
 * with equal remote address and machine text are warned to the administrators, and pairs of active
 * directory entries with one account name are sent to the asking connection.
 */
#include "accounts/logon/duplicate_checks.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/admin_chat.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Skips connections in states before entering the world, and those without a player slot.
bool Entering_Or_In_World(std::int16_t i) {
  const ClientRecord& c = ClientAt(i);
  return c.ClientState >= ClientEnteringWorld && c.PlayerIndex >= 1;
}

bool Active_Entry(const DirectoryEntry& e) { return e.InUse != 0 && e.Deleted == 0 && e.Active != 0; }

}  // namespace

void modMisc_Dup_IP_Check() {
  Guard("modMisc_Dup_IP_Check", [] {
    for (std::int16_t i = 1; i < kMaxConnections; ++i) {
      if (!Entering_Or_In_World(i)) continue;
      // j starts past i, so each pair of connections is compared, and warned about, once.
      for (std::int16_t j = i + 1; j <= kMaxConnections; ++j) {
        if (!Entering_Or_In_World(j)) continue;
        if (Winsock1().RemoteHostIP(i) != Winsock1().RemoteHostIP(j)) continue;
        const PlayerRecord& a = PlayerAt(ClientAt(i).PlayerIndex);
        const PlayerRecord& b = PlayerAt(ClientAt(j).PlayerIndex);
        // Two empty machine texts are equal. An administrator or IpOk on either side exempts the
        // pair.
        if (!(a.CpuText == b.CpuText) || a.Admin != 0 || b.Admin != 0 || a.IpOk != 0 || b.IpOk != 0) continue;
        modMisc_Send_Admin_Chat(0, "WARNING: Dup IP/CPU : " + TrimBlanks(DisplayName(a)) + " and " +
                                       TrimBlanks(DisplayName(b)),
                                kTextYellow);
      }
    }
  });
}

void modMisc_Check_Multi_Player_Active(std::int16_t index) {
  Guard("modMisc_Check_Multi_Player_Active", [&] {
    // Counts pairs, not characters: three active characters of one account give 3.
    std::int32_t found = 0;
    for (int i = 1; i <= PlayerDirectory.Upper(); ++i) {
      const DirectoryEntry& a = PlayerDirectory(i);
      if (!Active_Entry(a)) continue;
      // Trimmed and uppercased, so " ACC " and "Acc" match "acc". This form is also what the line
      // shows.
      const std::string key = UCaseAscii(a.ClientName.Trimmed());
      for (int k = i + 1; k <= PlayerDirectory.Upper(); ++k) {
        const DirectoryEntry& b = PlayerDirectory(k);
        if (!Active_Entry(b) || UCaseAscii(b.ClientName.Trimmed()) != key) continue;
        Send_Text(index, "Multi-Active: " + key + " : " + a.Name.Trimmed() + ", " + b.Name.Trimmed(), kTextOrange);
        ++found;
      }
    }
    Send_Text(index, "Found " + std::to_string(found) + " multi-active players", kTextOrange);
  });
}

std::string modMisc_IP_Header(const std::string& address) {
  const std::size_t first = address.find('.');
  if (first == std::string::npos) return address;
  const std::size_t second = address.find('.', first + 1);
  if (second == std::string::npos) return address;
  return address.substr(0, second + 1);
}
