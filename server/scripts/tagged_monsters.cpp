/*
 * Linear scans of Player. A tagged monster is found by following a slot's MonsterIndex into
 * Monsters and matching its EventId, and a character by its UUID, within an upper slot the caller
 * gives.
 */
#include "scripts/tagged_monsters.h"

#include <algorithm>

#include "monsters/monster_record.h"
#include "players/player_record.h"

namespace {

// Monsters take slots from here upward.
constexpr int kFirstMonsterSlot = 100;

}  // namespace

std::int16_t Next_Tagged_Monster(std::int32_t tag, std::int16_t after) {
  // Passing the previous answer as after resumes the walk, so a caller can step through every
  // tagged monster in turn.
  for (int s = std::max<int>(after + 1, kFirstMonsterSlot); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse == 0) continue;
    const int m = p.MonsterIndex;
    // An index outside Monsters, or below 1, has no monster record and is skipped rather than
    // read.
    if (m < Monsters.Lower() || m > Monsters.Upper() || m < 1) continue;
    const MonsterRecord& r = Monsters.at(m);
    if (r.Active != 0 && r.EventId == tag) return static_cast<std::int16_t>(s);
  }
  return 0;
}

std::int16_t Tagged_Monster_Index(std::int16_t slot) { return Player.at(slot).MonsterIndex; }

std::int16_t Script_Player_Slot(std::int32_t uuid, int last) {
  const int upper = std::min(last, Player.Upper());
  for (int s = 1; s <= upper; ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse != 0 && p.UUID == uuid) return static_cast<std::int16_t>(s);
  }
  return 0;
}
