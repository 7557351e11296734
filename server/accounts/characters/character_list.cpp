/*
 * Fills the player list packet with the live characters whose trimmed account name matches the
 * given one, ignoring case. They are numbered from 0 in directory order, which is UUID order. If
 * any of them has perks, the connection's Perks flag is set; errors are logged through GuardWith.
 */
#include "accounts/characters/character_list.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "players/store/player_directory.h"
#include "protocol/messages/handshake_messages.h"

void modPlayer_Fill_Player_List(std::int16_t index, const std::string& account, clsPktPlayerList& list) {
  GuardWith([](const std::string& d) { return "Error: modPlayer_Fill_Player_List : " + d; }, [&] {
    const std::string key = UCaseAscii(TrimBlanks(account));
    std::int64_t n = 0;
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || e.Deleted != 0 || UCaseAscii(e.ClientName.Trimmed()) != key) continue;
      list.SetName(e.Name.Value(), n++);
      // The connection's flag is only set here, never cleared.
      if (e.Perks != 0) ClientAt(index).Perks = -1;
    }
  });
}
