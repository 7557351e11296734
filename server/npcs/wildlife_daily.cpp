/*
 * Runs the three parts of a SIM monster's once-a-day step. Growth raises its attributes and may
 * turn it into another definition or remove it. Age may mark it for removal once past DeathAge.
 * Reproduction counts a started timer up to ReproduceTime, then tries to spawn offspring.
 */
#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "npcs/wildlife.h"
#include "npcs/wildlife_turns.h"
#include "players/attributes.h"
#include "players/player_rights.h"
#include "world/view/view_window.h"

void modMonster_Process_Growth(std::int16_t m) {
  Guard("modMonster_Process_Growth", [&] {
    MonsterRecord& r = Monsters.at(m);
    const std::int16_t slot = r.PlayerIndex;
    for (std::int32_t a = 0; a <= 7; ++a) modPlayer_Raise_Attrib(slot, a);
    const MonsterDef& d = modMonster_Def(m);
    if (d.GrowthMonsterTimeout < 1) return;
    // Each day adds 1 + SPEEDUPGROWTH. Past the timeout the points are held at it, and a draw
    // below GrowthMonsterChance percent makes the monster grow.
    r.GrowthPoints = Add16(r.GrowthPoints, Add32(1, Settings.SPEEDUPGROWTH));
    if (r.GrowthPoints <= d.GrowthMonsterTimeout) return;
    r.GrowthPoints = CInt16(d.GrowthMonsterTimeout);
    if (Sim_Draw() * 100.0f >= d.GrowthMonsterChance) return;
    r.GrowthPoints = 0;
    // A growth target below 1 ends the monster instead.
    if (d.GrowthMonster < 1) {
      modMonster_Remove(m, -1, -1);
      return;
    }
    std::int16_t next = d.GrowthMonster;
    if (d.GrowthMonster2 != 0 && Sim_Draw() > 0.5f) next = d.GrowthMonster2;
    PlayerRecord& p = PlayerAt(slot);
    modMonster_Build_Player(p, next);
    r.MonsterNo = next;
    p.MonsterNo = next;
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  });
}

void modMonster_Process_Age(std::int16_t m) {
  Guard("modMonster_Process_Age", [&] {
    MonsterRecord& r = Monsters.at(m);
    const std::int32_t age = modPlayer_AgeX(r.PlayerIndex);
    const std::int32_t deathAge = modMonster_Def(m).DeathAge;
    if (age < deathAge) return;
    // With DeathAge 100 at age 110, the monster dies when a draw times 50 is at most 10.
    if (Sim_Draw() * (deathAge / 2.0f) > static_cast<float>(age - deathAge)) return;
    r.RemoveFlag = -1;
  });
}

void modMonster_Process_Reproduction(std::int16_t m) {
  Guard("modMonster_Process_Reproduction", [&] {
    MonsterRecord& r = Monsters.at(m);
    const MonsterDef& d = modMonster_Def(m);
    // Timer 0 means no count is running; courting sets it to 1.
    if (d.ReproduceMonster == 0 || r.ReproduceTimer == 0) return;
    r.ReproduceTimer = Add16(r.ReproduceTimer, 1);
    if (r.ReproduceTimer < d.ReproduceTime) return;
    if (Sim_Draw() * 100.0f <= 5.0f) {
      const PlayerRecord& p = PlayerAt(r.PlayerIndex);
      modMonster_Add(d.ReproduceMonster, p.Xpos, p.Ypos, p.Zpos);
      Monsters.at(m).ReproduceTimer = 0;
    } else {
      // A failed draw holds the timer at ReproduceTime, so the monster tries again the next day.
      r.ReproduceTimer = d.ReproduceTime;
    }
  });
}
