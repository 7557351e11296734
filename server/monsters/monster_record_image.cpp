#include "monsters/monster_record_image.h"

#include <cfloat>
#include <cmath>

namespace {

// A clock reading that a float cannot hold is stored as the nearest float
// extreme rather than as an undefined conversion.
float ClockToStored(double seconds) {
  if (std::isnan(seconds)) return 0.0f;
  if (seconds > FLT_MAX) return FLT_MAX;
  if (seconds < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(seconds);
}

}  // namespace

void Fields(RecordIo& io, MonsterRecord& r) {
  io(r.Active);
  io(r.MonsterNo);
  io(r.PlayerIndex);
  io(r.HomeX);
  io(r.HomeY);
  io(r.HomeZ);
  io(r.Mode);
  io(r.Leader);
  io(r.RemoveFlag);
  io(r.FriendsAlerted);
  io(r.IdleTimer);
  io(r.FromSpawn);
  io(r.SpawnIndex);
  io(r.Stalking);
  io(r.StalkTarget);
  io(r.WarMonster);
  io(r.GuildID);
  io(r.BurnWalls);
  io(r.IgnoreAll);
  io(r.Reserved1);
  io(r.AttackTarget);
  io(r.UseTarget);
  io(r.Cloned);
  io(r.SpawnItemTimer);
  io(r.GrowthPoints);
  io(r.SpeedCounter);
  io(r.DropItem);
  io(r.DropData1);
  io(r.DropData2);
  io(r.DropData3);
  io(r.DropData4);
  io(r.DropTotalUses);
  io(r.DropChance);
  io(r.SiegeIndex);
  io(r.RaceMonster);
  io(r.EventId);
  io(r.NotAttackable);
  io(r.RobTimer);
  for (std::int32_t& uuid : r.AttackerUUID) io(uuid);
  for (std::int16_t& damage : r.AttackerDamage) io(damage);
  io(r.OwnerUUID);
  io(r.Ready);
  io(r.RaceIndex);
  io(r.PathTime, ClockToStored);
  io(r.EventScheduled);
  io(r.Spotted);
  io(r.AnimalState);
  io(r.ReproduceTimer);
  // Indexed: g++ 12 at -O3 sees a write past the end in the range-for form.
  for (std::size_t i = 0; i < r.ExportCount.Count; ++i) io(r.ExportCount.items[i]);
  io(r.Reserved2);
}

std::vector<std::uint8_t> MonsterRecordImage(const MonsterRecord& m) { return RecordImage(m, kMonsterRecordSize); }

void ReadMonsterRecordImage(std::span<const std::uint8_t> image, MonsterRecord& m) {
  ReadRecordImage(image, kMonsterRecordSize, m);
}
