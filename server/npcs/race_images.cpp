/*
 * Gives the stored layout of race slots, race monsters and alliance entries. Each Fields overload
 * names a record's fields in stored order for a RecordIo, with reserved gaps written as zero runs.
 * The image functions put a count or a closing record around these records and check sizes before
 * filling any table.
 */
#include "npcs/race_images.h"

#include <algorithm>

#include "base/byte_image.h"
#include "base/errors.h"
#include "base/table_image.h"

namespace {

// Reserved bytes of race.dat are written as zeros and skipped when read.
template <std::size_t N>
void Zeros(RecordIo& io) {
  std::array<std::uint8_t, N> zeros{};
  io(zeros);
}

template <int Lo, int Hi, class T>
void Each(RecordIo& io, BoundedArray<T, Lo, Hi>& list) {
  for (T& v : list) io(v);
}

}  // namespace

void Fields(RecordIo& io, Race& r) {
  io(r.Active);
  io(r.OwnerUUID);
  io(r.State);
  io(r.Founded);
  io(r.StartX);
  io(r.StartY);
  Zeros<4>(io);
  io(r.Name);
  io(r.MaleID);
  io(r.MaleCount);
  io(r.FemaleID);
  io(r.FemaleCount);
  Each(io, r.ChildID);
  Each(io, r.ChildChance);
  io(r.ChildCount);
  io(r.SoldierID);
  io(r.SoldierCount);
  io(r.ArcherID);
  io(r.ArcherCount);
  io(r.MageID);
  io(r.MageCount);
  io(r.CommanderID);
  io(r.CommanderCount);
  io(r.BoatID);
  io(r.BoatCount);
  io(r.Population);
  io(r.TownMap);
  io(r.FarmMap);
  io(r.MapRelative);
  io(r.Aggression);
  Zeros<2>(io);
  io(r.BirthRate);
  for (std::int16_t* v : {&r.WellX, &r.WellY, &r.GateX, &r.GateY, &r.StairsX, &r.StairsY, &r.CommanderX, &r.CommanderY,
                          &r.FoodX, &r.FoodY}) {
    io(*v);
  }
  Each(io, r.TowerX);
  Each(io, r.TowerY);
  io(r.BlacksmithX);
  io(r.BlacksmithY);
  io(r.TrainX);
  io(r.TrainY);
  Zeros<1001>(io);
}

// Eleven 16-bit fields (22 bytes) plus 95 zero bytes give the 117 of kMonsterRaceRecordSize.
void Fields(RecordIo& io, MonsterRaceRecord& r) {
  for (std::int16_t* v : {&r.MonsterNo, &r.Xpos, &r.Ypos, &r.Zpos, &r.HomeX, &r.HomeY, &r.HomeZ, &r.GrowthPoints,
                          &r.LifePotions, &r.StaminaPotions, &r.ManaPotions}) {
    io(*v);
  }
  Zeros<95>(io);
}

// 2 bytes of category + 100 × 4 of allies + 100 × 2 of enemies + 1001 reserved = 1603, which is
// kRaceAllyRecordSize.
void Fields(RecordIo& io, RaceAlly& r) {
  io(r.Catagory);
  Each(io, r.AllyUUID);
  Each(io, r.EnemyCatagory);
  io(r.Reserved);
}

std::vector<std::uint8_t> Race_Table_Image(const CheckedTable<Race>& races) {
  return TableImage(races, kRaceRecordSize, [](ByteWriter& out, const Race& r) { WriteRecord(out, r); });
}

void Read_Race_Table_Image(std::span<const std::uint8_t> image, CheckedTable<Race>& races) {
  ReadTableImage(
      image, races, kRaceRecordSize, [](ByteReader& in, Race& r) { ReadRecord(in, r); },
      [](std::int32_t stored) { return std::max(stored, 1); });
}

std::vector<std::uint8_t> Monster_Race_Image(const std::vector<MonsterRaceRecord>& records) {
  // The buffer is sized for every record plus the closing one.
  ByteWriter out((records.size() + 1) * kMonsterRaceRecordSize);
  for (const MonsterRaceRecord& r : records) WriteRecord(out, r);
  MonsterRaceRecord closing = records.empty() ? MonsterRaceRecord{} : records.back();
  // The reader stops at the first record of monster number 0, so this record ends the list.
  closing.MonsterNo = 0;
  WriteRecord(out, closing);
  return out.Take();
}

std::vector<MonsterRaceRecord> Read_Monster_Race_Image(std::span<const std::uint8_t> image) {
  // For example, 234 bytes are two records, while 235 raise before anything is read.
  if (image.size() % kMonsterRaceRecordSize != 0) RaiseError(ErrorKind::BadRecordLength);
  std::vector<MonsterRaceRecord> records;
  ByteReader in(image);
  while (in.Remaining() > 0) {
    MonsterRaceRecord r;
    ReadRecord(in, r);
    if (r.MonsterNo == 0) break;
    records.push_back(r);
  }
  return records;
}

std::vector<std::uint8_t> Race_Ally_Image(const CheckedTable<RaceAlly>& allies) {
  ByteWriter out(2 + static_cast<std::size_t>(allies.Count()) * kRaceAllyRecordSize);
  // The bound is checked before writing, so an upper bound past 32767 raises instead of wrapping
  // into a negative count.
  if (allies.Upper() > INT16_MAX) RaiseError(ErrorKind::Overflow);
  out.I16(static_cast<std::int16_t>(allies.Upper()));
  for (const RaceAlly& a : allies) WriteRecord(out, a);
  return out.Take();
}

void Read_Race_Ally_Image(std::span<const std::uint8_t> image, CheckedTable<RaceAlly>& allies) {
  ByteReader in(image);
  const std::int16_t count = in.I16();
  // A count of 0xFFFF reads as -1 and is refused here.
  if (count < 0) RaiseError(ErrorKind::BadRecordLength);
  const std::size_t want = static_cast<std::size_t>(count) * kRaceAllyRecordSize;
  // Both length checks come before Redim, so a count of 0x7F07 (needing 32519 × 1603 bytes) raises
  // without sizing the table or changing it.
  if (in.Remaining() < want) RaiseError(ErrorKind::InputPastEnd);
  if (in.Remaining() > want) RaiseError(ErrorKind::BadRecordLength);
  // A count of 3 gives an upper bound of 5, with entries 4 and 5 not filled from the file.
  allies.Redim(std::max<int>(count, kRaceAllyMinimum), false);
  for (int i = 1; i <= count; ++i) ReadRecord(in, allies.at(i));
}
