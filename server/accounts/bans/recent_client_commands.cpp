/*
 * Administrator views and commands over RecentClients and the online players. They report entry
 * pairs that share an address, remove an entry by name, toggle IpOk on an online character and map
 * an account to its character name. Each body runs inside Guard, so an error raised inside, such
 * as Key_After's, is logged under the function's name and nothing further is sent. Commands pass
 * their whole text and a fixed prefix length to Key_After.
 */
#include "accounts/bans/recent_client_commands.h"

#include "accounts/bans/recent_clients.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/admin_chat.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// The argument after a command's fixed prefix; a shorter text is an invalid call.
std::string Key_After(const std::string& text, std::size_t prefix) {
  // "/RECENTCLIENT" has 13 characters, fewer than 20, so it raises; a text of exactly the prefix
  // length gives an empty key.
  if (text.size() < prefix) RaiseError(ErrorKind::InvalidArgument);
  return UCaseAscii(TrimBlanks(text.substr(prefix)));
}

}  // namespace

std::string modMisc_Get_Player_Name(const std::string& account) {
  // The default is returned when no entry matches.
  std::string found = "*UNKNOWN*";
  Guard("modMisc_Get_Player_Name", [&] {
    const std::string key = UCaseAscii(TrimBlanks(account));
    for (int i = 1; i <= PlayerDirectory.Upper(); ++i) {
      const DirectoryEntry& e = PlayerDirectory(i);
      // Matches the account name (ClientName) and returns that entry's character Name, taking the
      // first live, undeleted entry in directory order.
      if (e.InUse != 0 && e.Deleted == 0 && UCaseAscii(e.ClientName.Trimmed()) == key) {
        found = e.Name.Trimmed();
        return;
      }
    }
  });
  return found;
}

void modMisc_Report_Recent_Client_Faults(std::int16_t index) {
  Guard("modMisc_Report_Recent_Client_Faults", [&] {
    Send_Text(index, "WARNING: Recent Client CPU/IP match: ", kTextBlack);
    bool paired = false;
    // j starts at i + 1, so each pair is visited once; three entries on one address give three
    // lines.
    for (int i = RecentClients.Lower(); i <= RecentClients.Upper(); ++i) {
      const RecentClientEntry& a = RecentClients(i);
      if (a.InUse == 0) continue;
      for (int j = i + 1; j <= RecentClients.Upper(); ++j) {
        const RecentClientEntry& b = RecentClients(j);
        if (b.InUse == 0 || !(a.IP == b.IP)) continue;
        paired = true;
        // With index -1 no pair lines are sent; only paired is recorded, for the announcement
        // below.
        if (index == -1) continue;
        Send_Text(index,
                  a.Name.Trimmed() + "(" + modMisc_Get_Player_Name(a.Name.Raw()) + ") and " + b.Name.Trimmed() + "(" +
                      modMisc_Get_Player_Name(b.Name.Raw()) + ")",
                  kTextBlack);
      }
    }
    if (index == -1 && paired) {
      modMisc_Send_Admin_Chat(0, "WARNING: Recent Client CPU/IP match: Type /recentclient to see the list",
                              kTextYellow);
    }
  });
}

void modMisc_Recent_Client_Remove_Command(std::int16_t index, const std::string& text) {
  Guard("modMisc_Recent_Client_Remove_Command", [&] {
    // 20 is the length of "/RECENTCLIENTREMOVE ", slash and space included.
    const std::string key = Key_After(text, 20);
    for (RecentClientEntry& e : RecentClients) {
      // Only the first matching entry is cleared and the loop returns;
      // modMisc_Recent_Client_Remove clears all of them.
      if (e.InUse == 0 || UCaseAscii(e.Name.Trimmed()) != key) continue;
      e.InUse = 0;
      e.Name.Assign("");
      e.IP.Assign("");
      Send_Text(index, "Removed " + key, kTextOrange);
      return;
    }
    Send_Text(index, "Not Found : " + key, kTextOrange);
  });
}

void modMisc_IPok(std::int16_t index, const std::string& text) {
  Guard("modMisc_IPok", [&] {
    const std::string key = Key_After(text, 6);
    for (int slot = 1; slot <= Player.Upper(); ++slot) {
      PlayerRecord& p = PlayerAt(slot);
      const std::int16_t ci = p.ConnectionIndex;
      // ConnectionIndex must lie in 1..kMaxConnections before ClientAt is used with it.
      if (p.InUse == 0 || ci < 1 || ci > kMaxConnections) continue;
      if (UCaseAscii(TrimBlanks(DisplayName(p))) != key) continue;
      // Toggles between 0 and -1, and copies the flag to the connection, whose IpOk is the one
      // Exempt reads.
      p.IpOk = p.IpOk != 0 ? 0 : -1;
      ClientAt(ci).IpOk = p.IpOk;
      // Turning it on also drops the account's entries, so other accounts on that address stop
      // being blocked. Turning it off restores nothing.
      if (p.IpOk != 0) modMisc_Recent_Client_Remove(ci);
      Send_Text(index, std::string("IPok = ") + (p.IpOk != 0 ? "True" : "False"), kTextCream);
      return;
    }
    Send_Text(index, "Not Found: " + key, kTextOrange);
  });
}
