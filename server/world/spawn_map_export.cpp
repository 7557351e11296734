/*
 * Renders level 0 of the monster spawn map as comma-separated rows and writes them atomically to
 * the data folder. A failed write raises an error that carries the platform's file error.
 */
#include "world/spawn_map_export.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "monsters/monster_spawns.h"
#include "platform/data_folder.h"
#include "world/stores/world_store_names.h"

std::string Monster_Spawn_Map_Text() {
  // The last row and column of sectors have never been part of the list.
  const int last = Monster_Spawn_Map.Range(1).Last;
  std::string text;
  for (int sy = 0; sy <= last - 1; ++sy) {
    for (int sx = 0; sx <= last - 1; ++sx) {
      const MonsterSpawnSector& s = Monster_Spawn_Map(sx, sy, 0);
      // An inactive sector writes "0,", whatever its category. An active sector writes its
      // category, a comma and a space. Each row ends with a space and CRLF.
      text += s.Active == 0 ? std::string("0,") : std::to_string(s.Catagory) + ", ";
    }
    text += " \r\n";
  }
  return text;
}

void modWorld_Export_Monster_Spawn_Map() {
  Guard("modWorld_Export_Monster_Spawn_Map", [] {
    if (!platform::WriteFileAtomic(platform::DataPath(kMonsterSpawnMapListFile), Monster_Spawn_Map_Text()))
      RaiseError(ErrorKind::Other, platform::LastFileError());
  });
}
