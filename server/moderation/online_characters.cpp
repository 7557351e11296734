/*
 * Tests whether a slot holds a connected character by its in-use flag and connection range, finds
 * such a slot by UUID, and reads trimmed directory names.
 */
#include "moderation/online_characters.h"

#include "core/connections/client_record.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

bool Is_Online_Character(const PlayerRecord& p) {
  return p.InUse != 0 && p.ConnectionIndex >= 1 && p.ConnectionIndex <= kMaxConnections;
}

std::int16_t Online_Slot_Of(std::int32_t uuid) {
  // UUID 0 answers 0 before any slot is read.
  if (uuid == 0) return 0;
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = Player.at(slot);
    if (p.UUID == uuid && Is_Online_Character(p)) return static_cast<std::int16_t>(slot);
  }
  return 0;
}

std::string Directory_Name_Of(std::int32_t uuid) {
  const FixedText& name = PlayerDirectory.at(uuid).Name;
  return name.NeverSet() ? std::string() : name.Trimmed();
}
