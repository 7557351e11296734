#include "monsters/warp_in.h"

#include "base/error_guard.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "guilds/land_tests.h"
#include "monsters/monster_add.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"

namespace {

constexpr int kWakeDistance = 75;

}  // namespace

// The monster of a woken point takes neither the point's drop item nor a
// count off its time-to-live: those belong to the spawn pass's own spawns.
void modMonster_Player_Warp_In(std::int16_t x, std::int16_t y, std::int16_t level) {
  Guard("modMonster_Player_Warp_In", [&] {
    for (int j = MonsterSpawns.Lower(); j <= MonsterSpawns.Upper(); ++j) {
      const MonsterSpawnRecord& sp = MonsterSpawns.at(j);
      if (sp.Active == 0 || sp.PlayerIndex != -1 || sp.Zpos != level) continue;
      if (modMisc_Dist(x, y, sp.Xpos, sp.Ypos) >= kWakeDistance) continue;
      const std::int16_t slot = modMonster_Add(sp.MonsterNo, sp.Xpos, sp.Ypos, sp.Zpos);
      if (slot < 1) continue;
      MonsterSpawnRecord& point = MonsterSpawns.at(j);
      PlayerRecord& p = PlayerAt(slot);
      point.PlayerIndex = slot;
      point.MonsterIndex = p.MonsterIndex;
      point.NextSpawn = 0;
      MonsterRecord& m = Monsters.at(p.MonsterIndex);
      m.FromSpawn = -1;
      m.SpawnIndex = static_cast<std::int16_t>(j);
      m.GuildID = modMisc_Is_Land_Guild(point.Xpos, point.Ypos);
      p.GuildID = m.GuildID;
      if (Settings.TRIBUNALRULES != 0) p.Approved = point.TribunalTask;
    }
  });
}
