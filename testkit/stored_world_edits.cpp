/*
 * Edits a stopped server's world files in place: each function reads a whole store through the
 * TempFolder, changes it in memory and writes it back. The spawn edit goes through the process's
 * MonsterSpawns table and redimensions it below its lower bound afterwards; the ground and item
 * edits work on local copies.
 */
#include "testkit/stored_world_edits.h"

#include <span>
#include <string>
#include <vector>

#include "base/checked_grid.h"
#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/item_record.h"
#include "items/stores/item_record_image.h"
#include "monsters/monster_spawn_images.h"
#include "monsters/monster_spawns.h"
#include "world/stores/world_store_names.h"

void Level_Stored_Ground(const TempFolder& folder, int side, int levelX, int levelY, int x1, int y1, int x2, int y2) {
  std::string elevation = folder.Read("elevation.map");
  std::string water = folder.Read("surfacewater.map");
  // Both maps hold one byte per cell, row after row: on a side of 101, cell (3, 2) is byte 3 + 2 *
  // 101 = 205.
  const auto cell = [side](int x, int y) { return static_cast<std::size_t>(x + y * side); };
  // Nothing is written when the elevation map lacks the last cell (a side of 101 needs 10201
  // bytes) or the water map is shorter than it.
  if (elevation.size() < cell(side - 1, side - 1) + 1 || water.size() < elevation.size()) return;
  // The height is read before the loop, so the reference cell may lie inside the rectangle being
  // levelled.
  const char level = elevation[cell(levelX, levelY)];
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      elevation[cell(x, y)] = level;
      water[cell(x, y)] = 0;
    }
  }
  folder.Write("elevation.map", elevation);
  folder.Write("surfacewater.map", water);
}

void Store_Spawn_Point(const TempFolder& folder, std::int16_t monsterNo, int x, int y, std::int16_t spawnTime,
                       std::int16_t nextSpawn) {
  const std::string stored = folder.Read("monsterspawn.dat");
  Read_MonsterSpawns_Image(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
  if (MonsterSpawns.Count() == 0) MonsterSpawns.Grow(1);
  MonsterSpawnRecord& sp = MonsterSpawns.at(MonsterSpawns.Lower());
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

bool Lay_Stored_Item(const TempFolder& folder, int mapSize, std::int16_t itemID, int x, int y) {
  const auto bytes = [](const std::string& s) {
    return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  const std::string stored = folder.Read(kItemFile);
  CheckedTable<ItemRecord> items(0);
  ReadTableImage(bytes(stored), items, kItemRecordSize, ReadRecord<ItemRecord>);
  CheckedGrid<std::int32_t> mapItems({0, mapSize}, {0, mapSize}, {0, 1});
  const std::string layer = folder.Read(kItemMapFile);
  // The layer is copied byte for byte into the grid, so its size must match the grid's exactly; a
  // map of another MAPSIZE fails here before anything is written.
  if (layer.size() != mapItems.RawBytes().size()) return false;
  std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
  // A nonzero entry counts as an item already lying there.
  if (mapItems.at(x, y, 0) != 0) return false;
  items.Redim(items.Upper() + 1, true);
  ItemRecord item;
  item.ItemID = itemID;
  item.Xpos = static_cast<std::int16_t>(x);
  item.Ypos = static_cast<std::int16_t>(y);
  item.Quantity = 1;
  items.at(items.Upper()) = item;
  // The cell points at the new record by its index, the upper bound just grown.
  mapItems.at(x, y, 0) = items.Upper();
  const std::vector<std::uint8_t> image = TableImage(items, kItemRecordSize, WriteRecord<ItemRecord>);
  folder.Write(kItemFile, std::string(image.begin(), image.end()));
  const auto raw = mapItems.RawBytes();
  folder.Write(kItemMapFile, std::string(raw.begin(), raw.end()));
  return true;
}
