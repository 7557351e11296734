/*
 * Runs the periodic spawn pass. It first counts the connected players in each 50 × 50 sector. It
 * then gives each sector that has a category either a random group, when players are near and the
 * sector is not full, or the removal of one idle random monster, when nobody is in it. Finally it
 * services every spawn point: expiry by TTL, tribunal registration at start-up, removal of its
 * monster when no player is near, and a countdown to the next respawn. PassState carries the stage
 * and the last cell and item looked at into the error line if anything throws. The last three
 * functions add spawn points, spawn one category group and test whether players are near a sector.
 */
#include "monsters/monster_spawn_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/server_state.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "guilds/land_tests.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/tribunal.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawns.h"
#include "platform/console_model.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// Set by modMonster_Add_Spawn to the index of the record it filled.
std::int16_t LastSpawnIndex = 0;

namespace {

// Sector a covers cells 50a through 50a + 49, so cell x 137 lies in sector 2.
constexpr int kSectorSize = 50;
// The number of spawn records added when no free one is left.
constexpr int kGrowth = 20;

float Rnd() { return static_cast<float>(platform::Rnd()); }

bool In_Player(int p) { return p >= Player.Lower() && p <= Player.Upper(); }
bool In_Monsters(int m) { return m >= Monsters.Lower() && m <= Monsters.Upper(); }

// The slot standing on a cell, or 0 when the cell holds nobody or a value
// that names no slot.
int Slot_At(int x, int y, int z) {
  const int v = Presence_Map.at(x, y, z);
  // Presence holds slot + 1, so 0 means empty and 101 names slot 100. Anything else gives -1.
  return v > 0 && In_Player(v - 1) ? v - 1 : -1;
}

// A slot that a monster fills: no connection and a record in the table.
const MonsterRecord* Monster_Of(int slot) {
  if (slot < 0) return nullptr;
  const PlayerRecord& p = Player.at(slot);
  // A slot with a connection is a player, so only unconnected slots are taken as monsters.
  if (p.ConnectionIndex != NoConnection || !In_Monsters(p.MonsterIndex)) return nullptr;
  return &Monsters.at(p.MonsterIndex);
}

// Sector cells beyond the map layers (a grid that rounds up) are skipped.
bool Cell_Inside(int x, int y, int z) { return Map_Inside_Grids(x, y, z); }

struct PassState {
  int stage = 0;
  // The last item index and cell read, reported in the error line.
  int itemIndex = 0;
  int x = 0;
  int y = 0;
};

// The presence and item grids as flat blocks (x fastest, then y, then the
// level), when they are sized to the map; null otherwise, and the passes
// read them cell by cell through their checks.
struct Flat_Cells {
  int n = Settings.MAPSIZE;
  // Cells run 0 to MAPSIZE on each axis, hence the + 1.
  std::size_t side = static_cast<std::size_t>(n) + 1;
  const std::int16_t* presence = nullptr;
  const std::int32_t* items = nullptr;
  Flat_Cells() {
    // Both grids must hold exactly two levels of side × side cells. For MAPSIZE 1000 that is 2 ×
    // 1001 × 1001 = 2004002.
    if (n < 1 || Presence_Map.Cells().size() != 2 * side * side || MapItems.Cells().size() != 2 * side * side) return;
    presence = std::as_const(Presence_Map).Cells().data();
    items = std::as_const(MapItems).Cells().data();
  }
  std::size_t At(int x, int y, int z) const {
    // With side 1001, cell (3, 2, 1) is at (1·1001 + 2)·1001 + 3.
    return (static_cast<std::size_t>(z) * side + static_cast<std::size_t>(y)) * side + static_cast<std::size_t>(x);
  }
};

// Counted from the cells players stand on: the whole map is several million
// cells a level, and only a few hundred hold anyone.
void Count_Players(PassState& s) {
  const IndexRange sx = Monster_Spawn_Map.Range(1), sy = Monster_Spawn_Map.Range(2), lv = Monster_Spawn_Map.Range(3);
  const Flat_Cells cells;
  if (cells.presence != nullptr) {
    s.stage = -200;
    for (int z = lv.First; z <= lv.Last; ++z) {
      for (int b = sy.First; b <= sy.Last; ++b) {
        // Counts are zeroed on every level of the sector grid, although only levels 0 and 1 are
        // counted below.
        for (int a = sx.First; a <= sx.Last; ++a) Monster_Spawn_Map.at(a, b, z).PlayerCount = 0;
      }
    }
    for (int z = std::max(lv.First, 0); z <= std::min(lv.Last, 1); ++z) {
      for (int y = 0; y <= cells.n; ++y) {
        const std::int16_t* row = cells.presence + cells.At(0, y, z);
        const int b = y / kSectorSize;
        if (b < sy.First || b > sy.Last) continue;
        for (int x = 0; x <= cells.n; ++x) {
          const int v = row[x];
          // Only connected slots, that is players, count; monsters on the cell are ignored.
          if (v <= 0 || !In_Player(v - 1) || Player.at(v - 1).ConnectionIndex == NoConnection) continue;
          const int a = x / kSectorSize;
          if (a >= sx.First && a <= sx.Last) ++Monster_Spawn_Map.at(a, b, z).PlayerCount;
        }
      }
    }
    return;
  }
  // When the grids are not sized to the map, each sector's 2500 cells are checked one by one.
  for (int z = lv.First; z <= lv.Last; ++z) {
    for (int b = sy.First; b <= sy.Last; ++b) {
      for (int a = sx.First; a <= sx.Last; ++a) {
        s.stage = -200;
        MonsterSpawnSector& sector = Monster_Spawn_Map.at(a, b, z);
        sector.PlayerCount = 0;
        for (int x = a * kSectorSize; x < (a + 1) * kSectorSize; ++x) {
          for (int y = b * kSectorSize; y < (b + 1) * kSectorSize; ++y) {
            if (!Cell_Inside(x, y, z)) continue;
            s.x = x;
            s.y = y;
            const int slot = Slot_At(x, y, z);
            if (slot >= 0 && Player.at(slot).ConnectionIndex != NoConnection) ++sector.PlayerCount;
          }
        }
      }
    }
  }
}

bool Is_Wall(int x, int y, int z, PassState& s) {
  const std::int32_t index = MapItems.at(x, y, z);
  s.itemIndex = index;
  // Index 0 means no item, and indexes beyond the pool are ignored.
  if (index <= 0 || index > Items.Upper()) return false;
  const int id = Items.at(index).ItemID;
  if (id <= 0 || id > ItemDefs.Upper()) return false;
  return ItemDefs.at(id).Class == ItemClassWall;
}

// A monster that random spawning placed or could have placed: counted as a
// resident of its sector (spawn points' monsters too).
bool Is_Resident(int slot) {
  const MonsterRecord* m = Monster_Of(slot);
  if (m == nullptr) return false;
  // Unlike Is_Removable below, this counts spawn-point monsters and monsters in any mode.
  return m->WarMonster == 0 && Player.at(slot).TameOwnerIndex == 0 &&
         MonsterDefOrBlank(m->MonsterNo).Type == MonsterTypeMonster && m->RaceMonster == 0 && m->EventId == 0;
}

// What the clean-up may take away: a random monster nobody owns or uses.
bool Is_Removable(int slot) {
  const MonsterRecord* m = Monster_Of(slot);
  if (m == nullptr) return false;
  return MonsterDefOrBlank(m->MonsterNo).Type == MonsterTypeMonster && m->FromSpawn == 0 && m->WarMonster == 0 &&
         m->RaceMonster == 0 && m->Mode == 0 && m->EventId == 0 && Player.at(slot).TameOwnerIndex == 0;
}

// Each playable cell of sector (a, b) on level z, x outermost, as the pass
// has always walked them, noted in s for the error line; visit(x, y)
// returns true to stop.
template <class Visit>
void Sector_Cells(int a, int b, int z, PassState& s, Visit&& visit) {
  for (int x = a * kSectorSize; x < (a + 1) * kSectorSize; ++x) {
    for (int y = b * kSectorSize; y < (b + 1) * kSectorSize; ++y) {
      // Cells outside the grids, or rejected by Map_Check, are skipped.
      if (!Cell_Inside(x, y, z) || Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0) == 0)
        continue;
      s.x = x;
      s.y = y;
      if (visit(x, y)) return;
    }
  }
}

void Sector_Random_Monsters(int a, int b, int z, PassState& s) {
  const MonsterSpawnSector& sector = Monster_Spawn_Map.at(a, b, z);
  // Sectors with a category of 0 or below get no random monsters and are never cleaned up.
  if (sector.Catagory <= 0) return;
  s.stage = -100;
  int walls = 0;
  int residents = 0;
  const Flat_Cells cells;
  if (cells.presence != nullptr) {
    // The same cells in the same order; only those holding an item or
    // someone are looked at (a wall or a resident needs one).
    if (z >= 0 && z <= 1) {
      // The bounds clip the sector to cells 1 through n - 1 on each axis.
      const int y0 = std::max(b * kSectorSize, 1), y1 = std::min((b + 1) * kSectorSize, cells.n);
      for (int x = std::max(a * kSectorSize, 1); x < std::min((a + 1) * kSectorSize, cells.n); ++x) {
        for (int y = y0; y < y1; ++y) {
          const std::size_t c = cells.At(x, y, z);
          // The OR is zero only when the cell holds neither an item nor anyone.
          if ((cells.items[c] | cells.presence[c]) == 0) continue;
          s.x = x;
          s.y = y;
          if (cells.items[c] != 0 && Is_Wall(x, y, z, s)) ++walls;
          if (cells.presence[c] > 0 && Is_Resident(Slot_At(x, y, z))) ++residents;
        }
      }
    }
  } else {
    Sector_Cells(a, b, z, s, [&](int x, int y) {
      if (Is_Wall(x, y, z, s)) ++walls;
      if (Is_Resident(Slot_At(x, y, z))) ++residents;
      return false;
    });
  }
  const auto sa = static_cast<std::int16_t>(a), sb = static_cast<std::int16_t>(b), sz = static_cast<std::int16_t>(z);
  // A sector spawns only when a player is in it or in one of its 8 neighbours, it holds at most
  // MONSTERSPAWNCOUNT residents and it has fewer than 50 wall cells.
  if (modMonster_Player_Near_Spawn(sa, sb, sz) && residents <= Settings.MONSTERSPAWNCOUNT && walls < 50) {
    s.stage = -90;
    const double groupBase = static_cast<double>(Settings.MONSTERSPAWNCOUNT) / 2.0 + 1.0;
    // With MONSTERSPAWNCOUNT 10 the base is 6, so a draw of 0.5 gives floor(3) + 1 = 4 monsters.
    const auto n = static_cast<std::int16_t>(std::floor(static_cast<double>(Rnd()) * groupBase) + 1);
    const double spread = Settings.MONSTERSPREAD;
    const float rx = Rnd() * static_cast<float>(Settings.MONSTERSPREAD);
    // The centre is the sector's middle, 50a + 25, shifted by up to half the spread either way.
    // With a = 2, spread 10 and rx 7: 7 - 5 + 125 = 127.
    const auto cx = static_cast<std::int16_t>(RoundHalfEven(rx - spread / 2 + kSectorSize * a + 25));
    const float ry = Rnd() * static_cast<float>(Settings.MONSTERSPREAD);
    const auto cy = static_cast<std::int16_t>(RoundHalfEven(ry - spread / 2 + kSectorSize * b + 25));
    modMonster_Spawn_Catagory(sector.Catagory, cx, cy, sz, n);
    return;
  }
  // The clean-up runs only when the spawn branch did not, the sector has no players and it holds
  // at least one resident.
  if (sector.PlayerCount != 0 || residents <= 0) return;
  s.stage = -80;
  Sector_Cells(a, b, z, s, [&](int x, int y) {
    // A value of 1 names slot 0, so slot 0 is passed over together with empty cells.
    if (Presence_Map.at(x, y, z) <= 1) return false;
    const int slot = Slot_At(x, y, z);
    if (!Is_Removable(slot)) return false;
    modMonster_Remove(Player.at(slot).MonsterIndex, 0, 0);
    // Returning true stops the walk, so at most one monster leaves per sector per pass.
    return true;
  });
}

void Random_Monsters(PassState& s) {
  const IndexRange sx = Monster_Spawn_Map.Range(1), sy = Monster_Spawn_Map.Range(2), lv = Monster_Spawn_Map.Range(3);
  for (int a = sx.First; a <= sx.Last; ++a) {
    for (int b = sy.First; b <= sy.Last; ++b) {
      // Sectors are visited with a outermost and the level innermost.
      for (int z = lv.First; z <= lv.Last; ++z) Sector_Random_Monsters(a, b, z, s);
    }
  }
}

// Whether point j has lost its monster (or never had one since the load).
bool Needs_Monster(const MonsterSpawnRecord& sp, int j) {
  // A link of -1, set at start-up or on a reset, counts as needing a monster.
  if (!In_Player(sp.PlayerIndex)) return true;
  bool needed = false;
  const PlayerRecord& p = Player.at(sp.PlayerIndex);
  // The slot is in use but its occupant is dead or tamed.
  if (p.InUse != 0 && (p.Life < 1 || p.TameOwnerIndex != 0)) needed = true;
  // The slot no longer holds the monster this point recorded.
  if (p.MonsterNo != sp.MonsterNo || p.MonsterIndex != sp.MonsterIndex) needed = true;
  if (sp.MonsterIndex > 0) {
    if (!In_Monsters(sp.MonsterIndex)) return true;
    const MonsterRecord& m = Monsters.at(sp.MonsterIndex);
    // The monster no longer claims this point as its origin.
    if (m.FromSpawn == 0 || m.SpawnIndex != j) needed = true;
  }
  return needed;
}

// Its own monster, as the point's link names it; null when the link is stale.
MonsterRecord* Own_Monster(const MonsterSpawnRecord& sp, int j) {
  if (sp.MonsterIndex <= 0 || !In_Monsters(sp.MonsterIndex)) return nullptr;
  MonsterRecord& m = Monsters.at(sp.MonsterIndex);
  if (m.FromSpawn == 0 || m.SpawnIndex != j) return nullptr;
  return &m;
}

void Spawn_From_Point(MonsterSpawnRecord& sp, int j) {
  // Adds the point's monster, links the point to the new slot and record, and copies the point's
  // drop settings so they fall when it dies.
  const std::int16_t p = modMonster_Add(sp.MonsterNo, sp.Xpos, sp.Ypos, sp.Zpos);
  if (p <= 0 || !In_Player(p)) return;
  PlayerRecord& slot = Player.at(p);
  sp.PlayerIndex = p;
  sp.MonsterIndex = slot.MonsterIndex;
  // Each spawn uses up one unit of TTL, and Spawn_Point wipes the point when the TTL falls below
  // 1.
  if (sp.HasTTL != 0 && sp.TTL > 0) --sp.TTL;
  if (!In_Monsters(slot.MonsterIndex)) return;
  MonsterRecord& m = Monsters.at(slot.MonsterIndex);
  m.FromSpawn = -1;
  m.SpawnIndex = static_cast<std::int16_t>(j);
  m.GuildID = modMisc_Is_Land_Guild(sp.Xpos, sp.Ypos);
  slot.GuildID = m.GuildID;
  m.DropItem = sp.ItemID;
  m.DropChance = sp.Chance;
  m.DropData1 = sp.Data1;
  m.DropData2 = sp.Data2;
  m.DropData3 = sp.Data3;
  m.DropData4 = sp.Data4;
  m.DropTotalUses = sp.TotalUses;
  slot.Approved = -1;
  // Approved stays -1 without tribunal rules. Under them it takes the point's task, or 0 when the
  // point is not on a land plot.
  if (Settings.TRIBUNALRULES != 0) {
    slot.Approved = sp.TribunalTask;
    if (modMisc_Is_Land_Plot(sp.Xpos, sp.Ypos, 0) == 0) slot.Approved = 0;
  }
}

void Spawn_Point(int j, bool startUp, PassState& s) {
  MonsterSpawnRecord& sp = MonsterSpawns.at(j);
  s.stage = 11;
  // An expired point is reset to a free record in place, so the indexes of later points do not
  // shift.
  if (sp.Active != 0 && sp.HasTTL != 0 && sp.TTL < 1) sp = MonsterSpawnRecord{};
  if (sp.Active == 0) return;
  s.stage = 12;
  // Only at start-up are points with a TribunalTask of 0 passed to modTribunal_Add_MonsterSpawn.
  if (startUp && sp.TribunalTask == 0) modTribunal_Add_MonsterSpawn(static_cast<std::int16_t>(j), sp.Xpos, sp.Ypos, sp.Zpos, sp.Owner);
  s.stage = 14;
  bool needed = Needs_Monster(sp, j);
  s.stage = 16;
  // For example, Xpos 137 lies in sector 2.
  const auto sx = static_cast<std::int16_t>(std::floor(sp.Xpos / static_cast<double>(kSectorSize)));
  const auto sy = static_cast<std::int16_t>(std::floor(sp.Ypos / static_cast<double>(kSectorSize)));
  // Only points of plain monster kind pause while no player is near; other kinds go on spawning.
  if (MonsterDefOrBlank(sp.MonsterNo).Type == MonsterTypeMonster && !modMonster_Player_Near_Spawn(sx, sy, sp.Zpos)) {
    needed = false;
    if (startUp) {
      // At start-up the links are dropped and the countdown set to 1, so the point spawns on the
      // first pass that has a player near.
      sp.NextSpawn = 1;
      sp.MonsterIndex = -1;
      sp.PlayerIndex = -1;
    }
    // While idle the countdown goes down to 1 but never below, so it spawns promptly once players
    // come back.
    if (sp.NextSpawn > 1) --sp.NextSpawn;
    s.stage = 18;
    // The point's own monster is taken away while nobody is near, unless it has been tamed.
    if (Own_Monster(sp, j) != nullptr && In_Player(sp.PlayerIndex) && Player.at(sp.PlayerIndex).TameOwnerIndex == 0) {
      modMonster_Remove(sp.MonsterIndex, 0, 0);
      sp.MonsterIndex = -1;
      sp.PlayerIndex = -1;
    }
  }
  if (!needed) return;
  s.stage = 20;
  if (startUp) sp.NextSpawn = 1;
  // A countdown below 1 is reloaded with SpawnTime, and a spawn follows when a decrement reaches
  // 0. With SpawnTime 3, starting from 0, the passes give 3, 2, 1 and then 0, which spawns. A
  // start-up value of 1 spawns on the same pass.
  if (sp.NextSpawn < 1) sp.NextSpawn = sp.SpawnTime;
  else --sp.NextSpawn;
  if (sp.NextSpawn >= 1) return;
  s.stage = 22;
  Spawn_From_Point(sp, j);
}

}  // namespace

void modMonster_Process_Spawn(std::int16_t mode) {
  // Under SIMRULES there is no spawn pass at all.
  if (Settings.SIMRULES != 0) return;
  const double start = GetTime();
  const bool showTimer = platform::Console().CheckBoxes["chkShowTimer"].Value;
  if (showTimer) Add_Log("ENTERNOTE : modMonster_Process_Spawn");
  PassState s;
  try {
    s.stage = -200;
    Count_Players(s);
    s.stage = -100;
    Random_Monsters(s);
    s.stage = 11;
    // Points a pass deletes stay in place as free records, so indexes hold.
    for (int j = MonsterSpawns.Lower(); j <= MonsterSpawns.Upper(); ++j) Spawn_Point(j, mode != 0, s);
    s.stage = 100;
  } catch (...) {
    Add_Log("Error_modMonster_Process_Spawn : " + CurrentErrorDescription() + " : stage=" + std::to_string(s.stage) +
            " : iIndex=" + std::to_string(s.itemIndex) + " spot(" + std::to_string(s.x) + "," + std::to_string(s.y) +
            ")");
    // Shutdown is only requested here, through flgEndProgram.
    if (Settings.AUTOSHUTDOWNONMONSTERSPAWNERROR != 0) flgEndProgram = -1;
    return;
  }
  if (showTimer) {
    Add_Log("Note_modMonster_Process_Spawn : " + std::to_string(static_cast<float>(GetTime() - start)));
  }
}

bool modMonster_Add_Spawn(std::int16_t monsterNo, std::int16_t x, std::int16_t y, std::int16_t z,
                          std::int16_t spawnTime, std::int32_t owner, std::int16_t ttl, std::int16_t itemId,
                          std::int16_t chance, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                          std::int16_t data4, std::int16_t totalUses, std::int16_t tribunalTask) {
  return Guard("modMonster_Add_Spawn", false, [&] {
    // A Unique kind may have only one active point, and a second add returns false.
    if (MonsterDefOrBlank(monsterNo).Unique != 0) {
      for (const MonsterSpawnRecord& sp : MonsterSpawns)
        if (sp.Active != 0 && sp.MonsterNo == monsterNo) return false;
    }
    int j = MonsterSpawns.Lower();
    while (j <= MonsterSpawns.Upper() && MonsterSpawns.at(j).Active != 0) ++j;
    if (j > MonsterSpawns.Upper()) {
      MonsterSpawns.Grow(kGrowth);
      // After growing by 20 the index Upper - 10 is chosen, which lies among the newly added
      // records.
      j = MonsterSpawns.Upper() - 10;
    }
    MonsterSpawnRecord& sp = MonsterSpawns.at(j);
    sp = MonsterSpawnRecord{};
    sp.Active = -1;
    sp.MonsterNo = monsterNo;
    sp.Owner = owner;
    sp.SpawnTime = spawnTime;
    // The first pass that finds the point needing a monster and players near spawns it at once.
    sp.NextSpawn = 1;
    sp.Xpos = x;
    sp.Ypos = y;
    sp.Zpos = z;
    sp.ItemID = itemId;
    sp.Chance = chance;
    sp.Data1 = data1;
    sp.Data2 = data2;
    sp.Data3 = data3;
    sp.Data4 = data4;
    sp.TotalUses = totalUses;
    // Without tribunal rules the point gets -1, which start-up registration passes over.
    sp.TribunalTask = Settings.TRIBUNALRULES != 0 ? tribunalTask : std::int16_t{-1};
    // A ttl of 0 or less leaves the point without a limit.
    if (ttl > 0) {
      sp.HasTTL = -1;
      sp.TTL = ttl;
    }
    LastSpawnIndex = static_cast<std::int16_t>(j);
    return true;
  });
}

void modMonster_Spawn_Catagory(std::int16_t catagory, std::int16_t x, std::int16_t y, std::int16_t z,
                               std::int16_t count) {
  try {
    if (catagory < 0 || catagory > kSpawnCategoryLast) return;
    if (!Map_Inside_Grids(x, y, z)) return;
    // Only on level 0 can a cell count as water.
    const int kind = (z == 0 && SurfaceWater.at(x, y) > 0) ? 1 : 0;
    const SpawnCategoryCount& counts = SpawnCategoryCounts.at(catagory);
    const int total = kind == 1 ? counts.WaterCount : counts.LandCount;
    std::int16_t m = 0;
    for (int draw = 0; draw < 10; ++draw) {
      // The draw picks a slot from 0 to total - 1; for example total 5 and a draw of 0.5 give slot
      // 2.
      const auto r = static_cast<int>(RoundHalfEven(static_cast<double>(Rnd()) * (total - 1)));
      if (r < 0 || r > kSpawnCategorySlotLast) return;
      m = SpawnCategoryMonsters.at(kind, catagory, r);
      if (m < 1) return;
      // Up to 10 draws look for a kind that needs no warmth, unless Temp is above 50. After 10
      // misses the last kind drawn is used.
      if (MonsterDefOrBlank(m).NeedWarmth == 0 || WorldState.Temp > 50) break;
    }
    for (int i = 0; i < count; ++i) {
      // Each member lands between x - 2 and x + 3 after rounding, and likewise for y.
      const auto nx = static_cast<std::int16_t>(RoundHalfEven(Rnd() * 5 + static_cast<float>(x - 2)));
      const auto ny = static_cast<std::int16_t>(RoundHalfEven(Rnd() * 5 + static_cast<float>(y - 2)));
      if (Map_Check(nx, ny, z) == 0) continue;
      const bool water = SurfaceWater.at(nx, ny) > 0;
      // Members whose cell is the wrong terrain for the group are skipped, so fewer than count may
      // appear.
      if (water == (kind == 1)) modMonster_Add(m, nx, ny, z);
    }
  } catch (...) {
    // A bad category or cell ends the group quietly.
  }
}

bool modMonster_Player_Near_Spawn(std::int16_t sx, std::int16_t sy, std::int16_t level) {
  return Guard("modMonster_Player_Near_Spawn", false, [&] {
    const IndexRange ax = Monster_Spawn_Map.Range(1), ay = Monster_Spawn_Map.Range(2);
    // Checks the 3 × 3 block of sectors around (sx, sy), skipping those outside the grid.
    for (int a = sx - 1; a <= sx + 1; ++a) {
      for (int b = sy - 1; b <= sy + 1; ++b) {
        if (a < ax.First || a > ax.Last || b < ay.First || b > ay.Last) continue;
        if (Monster_Spawn_Map.at(a, b, level).PlayerCount > 0) return true;
      }
    }
    return false;
  });
}
