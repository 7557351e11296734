/*
 * Rewrites the lowest-index spawn point of a stopped server's monsterspawn.dat: the stored image
 * is loaded into the process's MonsterSpawns table, that record is replaced, the table's image is
 * written back, and the table is then redimensioned below its lower bound.
 */
#include "testkit/stored_spawns.h"

#include <span>
#include <string>
#include <vector>

#include "monsters/monster_spawn_images.h"
#include "monsters/monster_spawns.h"

void Store_Spawn_Point(const TempFolder& folder, std::int16_t monsterNo, int x, int y, std::int16_t spawnTime,
                       std::int16_t nextSpawn) {
  const std::string stored = folder.Read("monsterspawn.dat");
  Read_MonsterSpawns_Image(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
  if (MonsterSpawns.Count() == 0) MonsterSpawns.Grow(1);
  MonsterSpawnRecord& sp = MonsterSpawns.at(MonsterSpawns.Lower());
  // Resetting the whole record first leaves no field of the old point behind.
  sp = MonsterSpawnRecord{};
  sp.Active = -1;
  sp.MonsterNo = monsterNo;
  sp.Xpos = static_cast<std::int16_t>(x);
  sp.Ypos = static_cast<std::int16_t>(y);
  sp.SpawnTime = spawnTime;
  sp.NextSpawn = nextSpawn;
  const std::vector<std::uint8_t> image = MonsterSpawns_Image();
  folder.Write("monsterspawn.dat", std::string(image.begin(), image.end()));
  // The test's own process keeps no spawn table of the server's.
  MonsterSpawns.Redim(MonsterSpawns.Lower() - 1, false);
}
