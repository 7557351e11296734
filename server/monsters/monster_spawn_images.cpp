#include "monsters/monster_spawn_images.h"

#include "base/byte_image.h"
#include "base/errors.h"
#include "base/record_fields.h"
#include "base/table_image.h"

namespace {

template <class Io, class R>
void SpawnFields(Io& io, R& r) {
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

template <class Io, class R>
void SectorFields(Io& io, R& r) {
  io(r.Active);
  io(r.Catagory);
  io(r.Reserved1);
  io(r.PlayerCount);
  io(r.Reserved2);
}

}  // namespace

void WriteMonsterSpawnRecord(ByteWriter& out, const MonsterSpawnRecord& r) {
  FieldWriter put{out};
  SpawnFields(put, r);
}

void ReadMonsterSpawnRecord(ByteReader& in, MonsterSpawnRecord& r) {
  FieldReader get{in};
  SpawnFields(get, r);
}

void WriteMonsterSpawnSector(ByteWriter& out, const MonsterSpawnSector& r) {
  FieldWriter put{out};
  SectorFields(put, r);
}

void ReadMonsterSpawnSector(ByteReader& in, MonsterSpawnSector& r) {
  FieldReader get{in};
  SectorFields(get, r);
}

std::vector<std::uint8_t> MonsterSpawns_Image() {
  return TableImage(MonsterSpawns, kMonsterSpawnRecordSize, WriteMonsterSpawnRecord);
}

void Read_MonsterSpawns_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, MonsterSpawns, kMonsterSpawnRecordSize, ReadMonsterSpawnRecord);
}

std::vector<std::uint8_t> Monster_Spawn_Map_Image() {
  const auto sectors = Monster_Spawn_Map.Cells();
  ByteWriter out(sectors.size() * kMonsterSpawnSectorSize);
  for (const MonsterSpawnSector& s : sectors) WriteMonsterSpawnSector(out, s);
  return out.Take();
}

void Read_Monster_Spawn_Map_Image(std::span<const std::uint8_t> image) {
  const auto sectors = Monster_Spawn_Map.Cells();
  if (image.size() < sectors.size() * kMonsterSpawnSectorSize) RaiseError(ErrorKind::InputPastEnd);
  ByteReader in(image);
  for (MonsterSpawnSector& s : sectors) ReadMonsterSpawnSector(in, s);
}
