/*
 * Spawns and removes the monsters of an automatic siege around the world's war spot. Waves and
 * stalkers get their kind from modWar_Get_Level_Monster, which looks for a kind near a wanted
 * level and skips kinds in the siege's MRU list during its first two passes. Each chosen kind is
 * then added to that list. Every monster is made by modWar_Add_Monster, which tags it with an
 * owner code that modWar_Remove_Monsters later matches against the siege's Owner. MonstersSpawned
 * counts what was made.
 */
#include "modes/siege_monsters.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "modes/sieges.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_state.h"

namespace {

// The first two passes skip kinds in the MRU list; the other four accept them again.
constexpr int kChoicePasses = 6;
constexpr int kStalkersPerMember = 10;
constexpr const char* kFallbackBoss = "GRAYVYN BEHEMOTH";

// Rounds half to even before narrowing: 10.5 gives 10, 11.5 gives 12, 26.4 gives 26.
std::int16_t Nearest(double v) { return CInt16(RoundHalfEven(v)); }

// The level may differ by up to five either way, so for a wanted 24, levels 19 through 29 qualify.
bool Eligible(const MonsterDef& d, int wanted) {
  return d.Active != 0 && d.Type == 0 && d.Sneak == 0 && d.StandStill == 0 && d.Hides == 0 &&
         d.NotAttackable == 0 && std::abs(d.Level - wanted) <= 5;
}

bool Used(const SiegeRecord& s, int monster) {
  for (int i = 0; i < kSiegeEntries; ++i) {
    if (s.MRU[i] == monster) return true;
  }
  return false;
}

// Owner codes -1 through -4 have their own boss name; any other code goes straight to the
// fallback.
const char* Boss_Name(std::int32_t owner) {
  switch (owner) {
    case -1: return "Alpha Boss";
    case -2: return "Beta Boss";
    case -3: return "Gamma Boss";
    case -4: return "Delta Boss";
    default: return kFallbackBoss;
  }
}

std::string Kind_Name(std::int16_t monster) { return MonsterDefs.at(monster).Name.Trimmed(); }

}  // namespace

// A failed add returns 0 with nothing marked. A made monster homes on the war spot, not on its
// spawn point, and both it and its Player record carry the owner code.
std::int16_t modWar_Add_Monster(std::int16_t owner, std::int16_t monster, std::int16_t x, std::int16_t y,
                                std::int16_t z) {
  return Guard("modWar_Add_Monster", std::int16_t{0}, [&]() -> std::int16_t {
    const std::int16_t slot = modMonster_Add(monster, x, y, z);
    if (slot < 1) return 0;
    PlayerRecord& p = PlayerAt(slot);
    MonsterRecord& m = Monsters.at(p.MonsterIndex);
    m.Mode = MonsterModeHome;
    m.SiegeIndex = owner;
    m.WarMonster = -1;
    m.HomeX = WorldState.WarSpotX;
    m.HomeY = WorldState.WarSpotY;
    m.HomeZ = WorldState.WarSpotZ;
    p.WarID = owner;
    return slot;
  });
}

// One draw scaled to 0..100 picks the side: up to 25 gives x+30, 26 to 50 x-30, 51 to 75 y+30, and
// anything else, such as 25.5 or 50.5, y-30. A second draw spreads the other coordinate over 30
// cells: a draw of 0.55 gives 85 + 16.5 = 101.5, rounded to 102.
void modWar_Get_Spawn_Spot(std::int16_t& x, std::int16_t& y, std::int16_t& z) {
  z = WorldState.WarSpotZ;
  const float r = static_cast<float>(platform::Rnd() * 100.0);
  if (r >= 0 && r <= 25) {
    x = Add16(WorldState.WarSpotX, 30);
    y = Nearest(platform::Rnd() * 30 + WorldState.WarSpotY - 15);
  } else if (r >= 26 && r <= 50) {
    x = Sub16(WorldState.WarSpotX, 30);
    y = Nearest(platform::Rnd() * 30 + WorldState.WarSpotY - 15);
  } else if (r >= 51 && r <= 75) {
    x = Nearest(platform::Rnd() * 30 + WorldState.WarSpotX - 15);
    y = Add16(WorldState.WarSpotY, 30);
  } else {
    x = Nearest(platform::Rnd() * 30 + WorldState.WarSpotX - 15);
    y = Sub16(WorldState.WarSpotY, 30);
  }
}

// Each eligible kind costs one draw per pass and ineligible kinds cost none. A kind is taken when
// its draw beats 0.95. With two eligible kinds and every draw at 0.95, twelve draws are made and 0
// is returned.
std::int16_t modWar_Get_Level_Monster(std::int16_t slot, std::int16_t level) {
  return Guard("modWar_Get_Level_Monster", std::int16_t{0}, [&]() -> std::int16_t {
    const SiegeRecord& s = Sieges.at(slot);
    for (int pass = 0; pass < kChoicePasses; ++pass) {
      for (int n = 1; n <= MonsterDefs.Upper(); ++n) {
        if (!Eligible(MonsterDefs.at(n), level)) continue;
        const float draw = static_cast<float>(platform::Rnd());
        if (draw > 0.95f && (pass > 1 || !Used(s, n))) return static_cast<std::int16_t>(n);
      }
    }
    return 0;
  });
}

// Takes the first empty (0) entry unless an earlier entry already holds the kind. A list full of
// other kinds is left unchanged.
void modWar_Add_MRU(std::int16_t slot, std::int16_t monster) {
  Guard("modWar_Add_MRU", [&] {
    SiegeRecord& s = Sieges.at(slot);
    for (int i = 0; i < kSiegeEntries; ++i) {
      if (s.MRU[i] == 0 || s.MRU[i] == monster) {
        s.MRU[i] = monster;
        return;
      }
    }
  });
}

// Returns false when there are no members, none can be measured, or no kind is found. Otherwise it
// returns true, even if groups is zero or every add fails. Monsters are tagged with the owner
// argument, not the siege's Owner.
bool modWar_Spawn_Monsters(std::int16_t slot, std::int16_t owner, std::int16_t count, std::int16_t groups) {
  return Guard("modWar_Spawn_Monsters", false, [&] {
    SiegeRecord& s = Sieges.at(slot);
    if (s.MemberCount < 1) return false;
    std::int32_t sum = 0;
    int counted = 0;
    for (int k = 1; k <= Siege_Last_Slot(); ++k) {
      const PlayerRecord& p = Player.at(k);
      // Only in-use non-administrators of this slot whose WarID is this siege's ID are averaged.
      if (p.InUse == 0 || p.WarSlot != slot || p.WarID != s.ID || p.Admin != 0) continue;
      sum += p.Level;
      ++counted;
    }
    // Nobody to measure (every member an administrator, away or gone): the
    // average stands and the wave waits for the next attempt.
    if (counted == 0) return false;
    // Levels 11 and 12 average 11.5, stored as 12; the wanted level 14.4 then rounds to 14.
    s.AverageLevel = Nearest(static_cast<double>(sum) / counted);
    const std::int16_t kind = modWar_Get_Level_Monster(slot, Nearest(s.AverageLevel * 1.2));
    if (kind == 0) {
      Add_Log("FAILED: to get a monster id to spawn for auto-war");
      return false;
    }
    // Each group draws one spot, and all of its monsters share it.
    for (int g = 0; g < groups; ++g) {
      std::int16_t x = 0, y = 0, z = 0;
      modWar_Get_Spawn_Spot(x, y, z);
      int made = 0;
      for (int i = 0; i < count; ++i) {
        if (modWar_Add_Monster(owner, kind, x, y, z) > 0) ++made;
      }
      s.MonstersSpawned = Add32(s.MonstersSpawned, made);
      Add_Log(std::to_string(made) + "  " + Kind_Name(kind) + " have been spawned at " + std::to_string(x) + ", " +
              std::to_string(y) + ". Time left = " + std::to_string(s.MinutesLeft));
    }
    modWar_Add_MRU(slot, kind);
    return true;
  });
}

// Uses AverageLevel as the last batch left it and, unlike the batch, does not check WarSlot. A
// member needs a level more than ten above that average: level 40 against 30 is skipped, against
// 29 it is taken.
void modWar_Spawn_Stalkers(std::int16_t slot) {
  Guard("modWar_Spawn_Stalkers", [&] {
    SiegeRecord& s = Sieges.at(slot);
    const auto owner = static_cast<std::int16_t>(s.Owner);
    for (int k = 1; k <= Siege_Last_Slot(); ++k) {
      const PlayerRecord& p = Player.at(k);
      if (p.Level - 10 <= s.AverageLevel || p.InUse == 0 || p.Admin != 0 || p.WarID != s.ID) continue;
      // The stalkers remember the deaths in 16 bits; a member past that
      // cannot be hunted, the others still are.
      if (p.Deaths > 32767 || p.Deaths < -32768) continue;
      const std::int16_t kind = modWar_Get_Level_Monster(slot, Nearest(p.Level * 1.3));
      if (kind == 0) continue;
      std::int16_t x = 0, y = 0, z = 0;
      modWar_Get_Spawn_Spot(x, y, z);
      int made = 0;
      for (int i = 0; i < kStalkersPerMember; ++i) {
        const std::int16_t added = modWar_Add_Monster(owner, kind, x, y, z);
        if (added < 1) continue;
        MonsterRecord& m = Monsters.at(PlayerAt(added).MonsterIndex);
        m.Mode = MonsterModeFollow;
        // StalkTarget keeps the member's death count at spawn time; the check above holds it
        // within 16 bits.
        m.Leader = static_cast<std::int16_t>(k);
        m.Stalking = -1;
        m.StalkTarget = static_cast<std::int16_t>(Player.at(k).Deaths);
        ++made;
      }
      s.MonstersSpawned = Add32(s.MonstersSpawned, made);
      Add_Log(std::to_string(made) + "  " + Kind_Name(kind) + " STALKERS have been spawned at " + std::to_string(x) +
              ", " + std::to_string(y) + " for " + Player.at(k).Name.Trimmed());
      // Recorded per member, so the first two passes for a later member in the same call avoid
      // this kind.
      modWar_Add_MRU(slot, kind);
    }
  });
}

// MonstersSpawned rises by one even when neither boss kind exists and nothing is added.
void modWar_Add_Final_Spawn(std::int16_t slot) {
  Guard("modWar_Add_Final_Spawn", [&] {
    SiegeRecord& s = Sieges.at(slot);
    std::int16_t x = 0, y = 0, z = 0;
    modWar_Get_Spawn_Spot(x, y, z);
    std::int16_t boss = modMonster_MonsterID(Boss_Name(s.Owner));
    if (boss < 1) boss = modMonster_MonsterID(kFallbackBoss);
    if (boss >= 1) modWar_Add_Monster(static_cast<std::int16_t>(s.Owner), boss, x, y, z);
    s.MonstersSpawned = Add32(s.MonstersSpawned, 1);
  });
}

// Removes only the first active match by record index and stops, so repeated calls take the rest
// one at a time.
void modWar_Remove_Monsters(std::int16_t slot) {
  Guard("modWar_Remove_Monsters", [&] {
    const SiegeRecord& s = Sieges.at(slot);
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      const MonsterRecord& r = Monsters.at(m);
      if (r.SiegeIndex != s.Owner || r.Active == 0) continue;
      modMonster_Remove(static_cast<std::int16_t>(m), 0, -1);
      return;
    }
  });
}
