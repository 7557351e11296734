#include "npcs/wildlife_store.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_record.h"
#include "npcs/monster_pair_store.h"
#include "npcs/wildlife.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// The monsters in the world leave it quietly: their cells, slots and records
// are cleared without death handling, messages or trader saves. Characters
// keep their slots, whatever their number.
void Clear_Population() {
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.ConnectionIndex != NoConnection) continue;
    if (Map_Inside_Grids(p.Xpos, p.Ypos, p.Zpos) && Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) == s + 1) {
      Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
    }
    p = PlayerRecord{};
  }
  for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) Monsters.at(m) = MonsterRecord{};
}

void Placed(int s, int m) {
  PlayerRecord& p = Player.at(s);
  // Stored without a birth date it counts as born today, so the world's own
  // age never kills it.
  if (p.BirthYear == 0 && p.BirthMonth == 0 && p.BirthDay == 0) {
    p.BirthYear = WorldState.Year;
    p.BirthMonth = WorldState.Month;
    p.BirthDay = WorldState.Day;
  }
  // A new identity: no queued turn of the monster that held the index acts
  // for this one, and its daily step waits for the next day.
  modMonster_New_Identity(static_cast<std::int16_t>(m));
}

}  // namespace

std::vector<std::uint8_t> Sim_Pairs_Image(std::int32_t& count, std::vector<std::uint8_t>&& room) {
  return Monster_Pairs_Image([](const PlayerRecord& p) { return p.MonsterIndex != 0; }, count, std::move(room));
}

// The store is written by the world save (world/stores/world_save.cpp); this
// entry keeps its place among the savers and writes nothing itself.
void modMonster_Save_Sim() {}

void modMonster_Load_Sim() {
  if (Settings.SIMRULES == 0) return;
  Guard("modMonster_Load_Sim", [] {
    const std::vector<std::uint8_t> bytes = Read_Monster_Store(kSimMonsterFile);
    if (bytes.size() % kMonsterPairSize != 0) {
      Move_Monster_Store_Aside(platform::FindFileCaseInsensitive(kSimMonsterFile), "modMonster_Load_Sim",
                               std::string(kSimMonsterFile) + " is not a whole number of monsters (" +
                                   std::to_string(bytes.size()) + " bytes)",
                               " and no monster was loaded from it");
      return;
    }
    // An empty store leaves the world as it is.
    if (bytes.empty()) return;
    Clear_Population();
    // A character standing in a high slot keeps it.
    Read_Monster_Pairs(bytes, {"modMonster_Load_Sim", true, Placed});
  });
}
