// Only what the ban commands need: find, disconnect, reply and log. The
// refusals of the boot command itself ("Denied") come with the moderation
// commands.
#include "moderation/boot_player.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::size_t kPrefix = 6;  // "/BOOT "

std::int16_t Connection_Of(const std::string& key) {
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = PlayerAt(slot);
    const std::int16_t ci = p.ConnectionIndex;
    if (p.InUse == 0 || ci < 1 || ci > kMaxConnections) continue;
    if (UCaseAscii(p.Name.Trimmed()) == key) return ci;
  }
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.ClientState >= ClientLoggedOn && UCaseAscii(c.ClientName.Trimmed()) == key) return i;
  }
  return 0;
}

std::string Issuer(std::int16_t index) {
  const ClientRecord& c = ClientAt(index);
  if (c.PlayerIndex >= 1) return DisplayName(PlayerAt(c.PlayerIndex));
  return c.ClientName.Trimmed();
}

}  // namespace

void modMisc_Boot_Player(std::int16_t index, const std::string& text) {
  Guard("modMisc_Boot_Player", [&] {
    const std::string key = UCaseAscii(TrimBlanks(text.size() > kPrefix ? text.substr(kPrefix) : std::string()));
    const std::int16_t target = key.empty() ? 0 : Connection_Of(key);
    if (target == 0) {
      Send_Text(index, "Player not found to boot", kTextOrange);
      return;
    }
    Boot_Client(target);
    Send_Text(index, "Booted " + key, kTextOrange);
    Add_Log(Issuer(index) + " booted " + key);
  });
}
