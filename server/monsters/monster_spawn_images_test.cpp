/*
 * Round-trips byte patterns through the spawn point and sector records to show that every byte
 * survives and that chosen fields sit at their offsets. It also checks the layout and size check
 * of the whole spawn map image.
 */
#include "monsters/monster_spawn_images.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/byte_image.h"
#include "base/errors.h"
#include "testkit/byte_patterns.h"

namespace {

TEST(MonsterSpawnImages, RecordsKeepAllTheirBytesAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> spawnBytes = Pattern(kMonsterSpawnRecordSize);
  // The record is read from the patterned bytes, so writing it back must reproduce them exactly.
  const auto spawn = PatternRecord<MonsterSpawnRecord>(kMonsterSpawnRecordSize, ReadRecord<MonsterSpawnRecord>);
  ByteWriter spawnOut;
  WriteRecord(spawnOut, spawn);
  EXPECT_EQ(spawnOut.Bytes(), spawnBytes);
  EXPECT_EQ(spawn.Owner, LittleAt(spawnBytes, 10, 4));
  EXPECT_EQ(spawn.PlayerIndex, LittleAt(spawnBytes, 14, 2));
  EXPECT_EQ(spawn.TribunalTask, LittleAt(spawnBytes, 40, 2));
  EXPECT_EQ(spawn.Reserved1[0], spawnBytes[42]);
  EXPECT_EQ(spawn.Reserved1[80], spawnBytes[122]);

  const std::vector<std::uint8_t> sectorBytes = Pattern(kMonsterSpawnSectorSize);
  const auto sector = PatternRecord<MonsterSpawnSector>(kMonsterSpawnSectorSize, ReadRecord<MonsterSpawnSector>);
  ByteWriter sectorOut;
  WriteRecord(sectorOut, sector);
  EXPECT_EQ(sectorOut.Bytes(), sectorBytes);
  EXPECT_EQ(sector.Catagory, LittleAt(sectorBytes, 2, 2));
  EXPECT_EQ(sector.PlayerCount, LittleAt(sectorBytes, 30, 2));
}

TEST(MonsterSpawnImages, TheSpawnMapHoldsLevelZeroThenLevelOne) {
  // MAPSIZE 1000: sectors 0..19 each way, 800 in all.
  Monster_Spawn_Map.Redim({0, 19}, {0, 19}, {0, 1});
  Monster_Spawn_Map(3, 4, 1).Catagory = 77;
  const std::vector<std::uint8_t> image = Monster_Spawn_Map_Image();
  // 20 × 20 sectors on each of 2 levels gives 800 records of 131 bytes.
  EXPECT_EQ(image.size(), 800u * 131u);
  const std::size_t level0 = (3 + 20 * 4) * 131;
  // Sector (3, 4) on level 0 starts at (3 + 20·4)·131 = 10873. Level 1 adds 20·20·131, and
  // Catagory sits 2 bytes into the record.
  EXPECT_EQ(LittleAt(image, level0 + 20 * 20 * 131 + 2, 2), 77);

  Monster_Spawn_Map.Redim({0, 19}, {0, 19}, {0, 1});
  Read_Monster_Spawn_Map_Image(image);
  EXPECT_EQ(Monster_Spawn_Map(3, 4, 1).Catagory, 77);
  const std::vector<std::uint8_t> shortImage(image.begin(), image.end() - 1);
  // One byte short of the whole grid makes the read throw.
  EXPECT_THROW(Read_Monster_Spawn_Map_Image(shortImage), RuntimeError);
}

}  // namespace
