// Booting: by the name of a character in the world, or else by the account
// name of a connection (one still choosing its character, say). Staff, and
// secret clients, cannot be booted this way.
#include "moderation/boot_player.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "moderation/admin_conventions.h"
#include "moderation/name_lookups.h"
#include "players/player_record.h"
#include "world/view/view_window.h"

namespace {

// The connection logged on with that account name. An empty name is nobody's:
// a connection that has not logged on carries none.
std::int16_t Connection_Of_Account(const std::string& key) {
  if (key.empty()) return 0;
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.ClientState >= ClientLoggedOn && UCaseAscii(c.ClientName.Trimmed()) == key) return i;
  }
  return 0;
}

// A secret client and the administrators stay, whichever name found them.
bool Protected(std::int16_t connection, std::int16_t slot) {
  if (ClientAt(connection).Secret != 0) return true;
  if (slot < 1) return false;
  const PlayerRecord& p = PlayerAt(slot);
  return p.SuperAdmin != 0 || p.Admin != 0;
}

// The ban commands may reach here from a connection still without a
// character; its account name then stands for the issuer.
std::string Issuer(std::int16_t index) {
  const ClientRecord& c = ClientAt(index);
  if (c.PlayerIndex >= 1) return DisplayName(PlayerAt(c.PlayerIndex));
  return c.ClientName.Trimmed();
}

}  // namespace

void modMisc_Boot_Player(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Boot_Player"), [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 6, "Usage: /BOOT <name>");
    if (!typed) return;
    const std::string& key = *typed;
    std::int16_t slot = Find_Online_Character(key);
    std::int16_t target = 0;
    if (slot >= 1) {
      target = PlayerAt(slot).ConnectionIndex;
    } else {
      target = Connection_Of_Account(key);
      if (target == 0) {
        Reply(index, "Player not found to boot");
        return;
      }
      slot = ClientAt(target).PlayerIndex;
    }
    if (Protected(target, slot)) {
      Reply(index, "Denied");
      return;
    }
    Boot_Client(target);
    modWorld_Send_Update(0, 0, 0, -1);
    Reply(index, "Booted " + key);
    Add_Log(Issuer(index) + " booted " + key);
  });
}
