// The race pass of the game clock and the live counts of each race's roles.
// A race in the expand state founds its settlement once on its start cell;
// a founded race whose population has fallen to 0 is stopped.
#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "monsters/monster_add.h"
#include "monsters/monster_record.h"
#include "npcs/races.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

// The counter of the monster's role in its race: the first role, in this
// order, whose monster number it bears; nullptr when it has none.
std::int16_t* Role_Counter(Race& r, std::int16_t monsterNo) {
  if (monsterNo == r.MaleID) return &r.MaleCount;
  if (monsterNo == r.FemaleID) return &r.FemaleCount;
  if (monsterNo == r.CommanderID) return &r.CommanderCount;
  if (monsterNo == r.ArcherID) return &r.ArcherCount;
  if (monsterNo == r.SoldierID) return &r.SoldierCount;
  if (monsterNo == r.MageID) return &r.MageCount;
  if (monsterNo == r.BoatID) return &r.BoatCount;
  for (const std::int16_t child : r.ChildID) {
    if (monsterNo == child) return &r.ChildCount;
  }
  return nullptr;
}

}  // namespace

void modRace_Process() {
  Guard("modRace_Process", [] {
    const int slots = Races.Upper();
    for (int slot = 1; slot <= slots; ++slot) {
      const Race& r = Races.at(slot);
      if (r.Active == 0) continue;
      switch (r.State) {
        case RaceStateNormal:
          modRace_Process_Normal(slot);
          break;
        case RaceStateExpand:
          modRace_Process_Expand(slot);
          break;
        case RaceStateDefend:
          modRace_Process_Defend(slot);
          break;
        case RaceStateAttack:
          modRace_Process_Attack(slot);
          break;
        default:
          break;
      }
    }
  });
}

// The settled, defending and attacking races have no behaviour yet.
void modRace_Process_Normal(std::int32_t) {}
void modRace_Process_Defend(std::int32_t) {}
void modRace_Process_Attack(std::int32_t) {}

void modRace_Process_Expand(std::int32_t raceSlot) {
  Guard("modRace_Process_Expand", [&] {
    const Race& r = Races.at(raceSlot);
    if (r.Founded != 0) {
      if (r.Population == 0) modRace_Stop_Race(raceSlot);
      return;
    }
    const std::int16_t x = r.StartX, y = r.StartY;
    if (SurfaceWater.at(x, y) > 0) {
      modRace_Add_Monster(raceSlot, r.BoatID, x, y, 0);
    } else {
      for (int pair = 0; pair < 3; ++pair) {
        modRace_Add_Monster(raceSlot, r.MaleID, x, y, 0);
        modRace_Add_Monster(raceSlot, r.FemaleID, x, y, 0);
      }
      for (const std::int16_t role : {r.SoldierID, r.ArcherID, r.MageID, r.CommanderID}) {
        modRace_Add_Monster(raceSlot, role, x, y, 0);
      }
    }
    Races.at(raceSlot).Founded = 1;
  });
}

void modRace_Add_Monster(std::int32_t raceSlot, std::int16_t monsterNo, std::int16_t x, std::int16_t y,
                         std::int16_t z) {
  Guard("modRace_Add_Monster", [&] {
    const std::int16_t slot = modMonster_Add(monsterNo, x, y, z);
    if (slot < 1) {
      Add_Log("WARNING: cannot add race monster");
      return;
    }
    const std::int16_t m = PlayerAt(slot).MonsterIndex;
    MonsterRecord& r = Monsters.at(m);
    r.RaceMonster = -1;
    r.RaceIndex = raceSlot;
    modRace_Add_Monster_Event(m);
  });
}

void modRace_Add_Monster_Event(std::int16_t monsterIndex) {
  Guard("modRace_Add_Monster_Event", [&] {
    const MonsterRecord& m = Monsters.at(monsterIndex);
    Race& r = Races.at(m.RaceIndex);
    std::int16_t* counter = Role_Counter(r, m.MonsterNo);
    if (counter == nullptr) return;
    *counter = Add16(*counter, 1);
    r.Population = Add16(r.Population, 1);
  });
}

void modRace_Remove_Monster_Event(std::int16_t monsterIndex) {
  Guard("modRace_Remove_Monster_Event", [&] {
    const MonsterRecord& m = Monsters.at(monsterIndex);
    if (m.RaceIndex == 0) return;
    Race& r = Races.at(m.RaceIndex);
    std::int16_t* counter = Role_Counter(r, m.MonsterNo);
    if (counter == nullptr) return;
    *counter = Sub16(*counter, 1);
    r.Population = Sub16(r.Population, 1);
  });
}
