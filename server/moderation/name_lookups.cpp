/*
 * Resolves a typed name to a player slot, a stored UUID or a connection. Each scan normalizes the
 * typed name once with Key, compares it with each candidate's trimmed, upper-cased display name
 * through Shown_As, and returns the first hit in ascending order, or 0. The slot scans run up to
 * Player.Upper(), not a fixed bound.
 */
#include "moderation/name_lookups.h"

#include "base/text.h"
#include "core/connections/client_record.h"
#include "moderation/online_characters.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

bool Shown_As(const PlayerRecord& p, const std::string& key) { return UCaseAscii(TrimBlanks(DisplayName(p))) == key; }

std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

}  // namespace

std::int16_t Find_Online_Character(const std::string& name) {
  const std::string key = Key(name);
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = Player.at(slot);
    if (Is_Online_Character(p) && Shown_As(p, key)) return static_cast<std::int16_t>(slot);
  }
  return 0;
}

std::int16_t Find_Slot_By_Name(const std::string& name) {
  const std::string key = Key(name);
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = Player.at(slot);
    if (p.InUse != 0 && Shown_As(p, key)) return static_cast<std::int16_t>(slot);
  }
  return 0;
}

std::int32_t Find_Stored_Character(const std::string& name) { return modPlayer_Get_UUID(name); }

std::int16_t Find_In_World_Connection(const std::string& name) {
  const std::string key = Key(name);
  for (int c = 1; c <= kMaxConnections; ++c) {
    const ClientRecord& r = ClientAt(c);
    // A connection still entering the world, or one without a player, is skipped even if its slot
    // bears the name.
    if (r.ClientState != ClientInWorld || r.PlayerIndex < 1) continue;
    if (Shown_As(PlayerAt(r.PlayerIndex), key)) return static_cast<std::int16_t>(c);
  }
  return 0;
}
