// The daily ranking of every faction's members, the rank query, the troop
// test and the map colours.
#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "modes/factions.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

// Puts the candidate into the ranking: before the first member of lower
// level; an equal level goes either way on a fresh draw, which is made for
// every occupied position passed. A candidate who finds no place among 100 is
// not listed.
void Place(BoundedArray<std::int32_t, 1, 100>& ranks, std::int32_t candidate) {
  const std::int16_t level = PlayerDirectory.at(candidate).Level;
  for (int j = 1; j <= 100; ++j) {
    if (ranks[j] == 0) {
      ranks[j] = candidate;
      return;
    }
    const double r = platform::Rnd();
    const std::int16_t ranked = PlayerDirectory.at(ranks[j]).Level;
    if (ranked < level || (ranked == level && r > 0.5)) {
      for (int k = 100; k > j; --k) ranks[k] = ranks[k - 1];
      ranks[j] = candidate;
      return;
    }
  }
}

struct Colour {
  std::int16_t red, green, blue;
};
constexpr Colour kColours[] = {
    {200, 0, 0},     {0, 200, 0},     {0, 0, 200},     {100, 0, 0},     {0, 100, 0},     {0, 0, 100},
    {200, 200, 0},   {200, 0, 200},   {0, 200, 200},   {100, 100, 0},   {100, 0, 100},   {0, 100, 100},
    {200, 100, 0},   {200, 0, 100},   {0, 200, 100},   {100, 0, 200},   {0, 100, 200},   {200, 200, 200},
    {100, 100, 100}, {200, 100, 100}, {100, 200, 100}, {100, 100, 200},
};

std::int16_t Random_Component() { return CInt16(platform::Rnd() * 255); }

}  // namespace

void modFaction_Process() {
  Guard("modFaction_Process", [] {
    for (int f = 1; f <= Factions.Upper(); ++f) {
      FactionRecord& faction = Factions.at(f);
      if (faction.InUse != 0) faction.RankUUIDs = {};
    }
    // Online characters are ranked by the level they have now.
    for (int s = std::max(1, Player.Lower()); s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
      if (p.UUID < 1 || p.UUID > PlayerDirectory.Upper()) continue;
      PlayerDirectory.at(p.UUID).Level = p.Level;
    }
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || e.Deleted != 0 || e.FactionID <= 0) continue;
      // One entry naming a faction the table no longer holds must not leave
      // every faction after it unranked.
      if (e.FactionID > Factions.Upper()) {
        LogErrorLine("Error_modFaction_Process : Subscript out of range : UUID " + std::to_string(u) +
                     " names faction " + std::to_string(e.FactionID));
        continue;
      }
      Place(Factions.at(e.FactionID).RankUUIDs, u);
    }
  });
}

std::int16_t modFaction_Get_Rank(std::int16_t slot) {
  return Guard<std::int16_t>("modFaction_Get_Rank", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    const FactionRecord& f = Factions.at(p.FactionID);
    if (f.LeaderUUID == p.UUID) return 1;
    for (int j = 1; j <= 100; ++j) {
      if (f.RankUUIDs[j] == p.UUID) return static_cast<std::int16_t>(j);
    }
    return 32000;
  });
}

bool modFaction_Is_Troop(std::int16_t n) {
  return n != 0 && std::find(Settings.FactionTroops.begin(), Settings.FactionTroops.end(), n) != Settings.FactionTroops.end();
}

void modFaction_Set_Color(std::int16_t faction) {
  Guard("modFaction_Set_Color", [&] {
    FactionRecord& f = Factions.at(faction);
    if (faction >= 1 && faction <= static_cast<int>(std::size(kColours))) {
      const Colour& c = kColours[faction - 1];
      f.ColorRed = c.red;
      f.ColorGreen = c.green;
      f.ColorBlue = c.blue;
      return;
    }
    f.ColorRed = Random_Component();
    f.ColorGreen = Random_Component();
    f.ColorBlue = Random_Component();
  });
}
