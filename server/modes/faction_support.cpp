/*
 * Thin helpers shared by the faction commands. They pass replies, start places and warps on to the
 * transport, settings and magic code. They also look characters up, either among the online player
 * slots or in the player directory by UUID and by name.
 */
#include "modes/faction_support.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "magic/warps.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace faction {

std::int16_t Caller(std::int16_t index) { return Command_Slot(index); }

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

std::string Name(std::int32_t faction) { return Factions.at(faction).Name.Trimmed(); }

const StartPlace& Start() { return Settings.StartPlaces.at(1); }

void Warp(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t z) {
  modMagic_Do_Warp(slot, x, y, z, 0, -1, -1, 0);
}

// Slot 0 is never scanned, so 0 can mean offline; records not in use or without a connection never
// match.
std::int16_t Online_Slot(std::int32_t uuid) {
  for (int s = std::max(1, Player.Lower()); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse != 0 && p.ConnectionIndex != NoConnection && p.UUID == uuid) return static_cast<std::int16_t>(s);
  }
  return 0;
}

DirectoryEntry* Entry(std::int32_t uuid) {
  // UUID 0, a negative UUID or any UUID past the directory's end gives null.
  if (uuid < 1 || uuid > PlayerDirectory.Upper()) return nullptr;
  return &PlayerDirectory.at(uuid);
}

std::string Directory_Name(std::int32_t uuid) {
  const DirectoryEntry* e = Entry(uuid);
  return e == nullptr ? std::string() : e->Name.Trimmed();
}

std::int32_t Find_Stored(const std::string& upperName) {
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    // The caller must pass the name already in upper case; among duplicates the lowest UUID wins.
    if (e.InUse != 0 && e.Deleted == 0 && UCaseAscii(e.Name.Trimmed()) == upperName) return u;
  }
  return 0;
}

std::string Argument(const std::string& text, std::size_t n) {
  // A text exactly n characters long gives an empty argument.
  if (text.size() < n) RaiseError(ErrorKind::InvalidArgument);
  return TrimBlanks(std::string_view(text).substr(n));
}

}  // namespace faction
