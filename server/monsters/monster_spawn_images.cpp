/*
 * Gives the spawn point table and the spawn sector grid their stored byte forms. Each Fields
 * overload lists a record's fields in stored order for RecordIo. The table-image and records-image
 * helpers run that list both to write and to read, so the order is the byte layout.
 */
#include "monsters/monster_spawn_images.h"

#include <utility>

#include "base/table_image.h"

// The test expects Owner at offset 10, PlayerIndex at 14, TribunalTask at 40 and Reserved1 from 42
// up to byte 122, which ends the 123-byte record.
void Fields(RecordIo& io, MonsterSpawnRecord& r) {
  io(r.Active);
  io(r.MonsterNo);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Zpos);
  io(r.Owner);
  io(r.PlayerIndex);
  io(r.MonsterIndex);
  io(r.SpawnTime);
  io(r.NextSpawn);
  io(r.ItemID);
  io(r.Data1);
  io(r.Data2);
  io(r.Data3);
  io(r.Data4);
  io(r.TotalUses);
  io(r.Chance);
  io(r.HasTTL);
  io(r.TTL);
  io(r.TribunalTask);
  io(r.Reserved1);
}

void Fields(RecordIo& io, MonsterSpawnSector& r) {
  // The test expects Catagory at offset 2 and PlayerCount at 30 of the 131-byte record.
  io(r.Active);
  io(r.Catagory);
  io(r.Reserved1);
  io(r.PlayerCount);
  io(r.Reserved2);
}

std::vector<std::uint8_t> MonsterSpawns_Image() {
  return TableImage(MonsterSpawns, kMonsterSpawnRecordSize, WriteRecord<MonsterSpawnRecord>);
}

void Read_MonsterSpawns_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, MonsterSpawns, kMonsterSpawnRecordSize, ReadRecord<MonsterSpawnRecord>);
}

std::vector<std::uint8_t> Monster_Spawn_Map_Image(std::vector<std::uint8_t>&& room) {
  // The grid's cells go out in storage order with no header, so the image length is the cell count
  // times 131.
  return RecordsImage(Monster_Spawn_Map.Cells(), kMonsterSpawnSectorSize, std::move(room));
}

void Read_Monster_Spawn_Map_Image(std::span<const std::uint8_t> image) {
  ReadRecordsImage(image, Monster_Spawn_Map.Cells(), kMonsterSpawnSectorSize);
}
