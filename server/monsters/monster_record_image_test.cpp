/*
 * Checks the 747-byte stored monster record. A byte pattern read in and written back must come out
 * unchanged, and chosen fields must sit at fixed little-endian offsets. A default record must
 * store as all zeros, and an image one byte short must throw and leave the record's fields as they
 * were.
 */
#include "monsters/monster_record_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errors.h"
#include "testkit/byte_patterns.h"

namespace {

TEST(MonsterRecordImage, TheRecordKeepsAllItsBytesAndFieldsSitAtTheirOffsets) {
  // Bytes that make no NaN, so the clock reading survives its trip through a double.
  const std::vector<std::uint8_t> bytes = NanFreePattern(kMonsterRecordSize);
  MonsterRecord m;
  ReadMonsterRecordImage(bytes, m);
  EXPECT_EQ(MonsterRecordImage(m), bytes);

  EXPECT_EQ(m.PlayerIndex, LittleAt(bytes, 4, 2));
  EXPECT_EQ(m.GuildID, LittleAt(bytes, 32, 4));
  EXPECT_EQ(m.Reserved1[0], bytes[40]);
  // GuildID ends at 36, BurnWalls and IgnoreAll take 36 to 39, and the 606 reserved bytes run from
  // 40 to 645, so AttackTarget starts at 646.
  EXPECT_EQ(m.AttackTarget, LittleAt(bytes, 646, 2));
  EXPECT_EQ(m.EventId, LittleAt(bytes, 678, 4));
  EXPECT_EQ(m.AttackerUUID[1], LittleAt(bytes, 686, 4));
  EXPECT_EQ(m.AttackerUUID[4], LittleAt(bytes, 698, 4));
  EXPECT_EQ(m.AttackerDamage[1], LittleAt(bytes, 702, 2));
  EXPECT_EQ(m.OwnerUUID, LittleAt(bytes, 710, 4));
  // PathTime is compared through float because the stored form holds it as a 32-bit float.
  EXPECT_EQ(LittleBytes(static_cast<float>(m.PathTime)), std::vector<std::uint8_t>(bytes.begin() + 720, bytes.begin() + 724));
  EXPECT_EQ(m.ExportCount[0], bytes[732]);
  EXPECT_EQ(m.ExportCount[9], bytes[741]);
  EXPECT_EQ(m.Reserved2[0], bytes[742]);
  EXPECT_EQ(m.Reserved2[4], bytes[746]);
}

TEST(MonsterRecordImage, AFreshRecordIsAllZeroAndAnImageOfAnotherLengthIsRefused) {
  EXPECT_EQ(MonsterRecordImage(MonsterRecord{}), std::vector<std::uint8_t>(kMonsterRecordSize, 0));
  MonsterRecord m;
  m.Active = -1;
  const std::vector<std::uint8_t> shortImage(kMonsterRecordSize - 1, 1);
  // The throw happens before any field is read, so Active keeps its −1.
  EXPECT_THROW(ReadMonsterRecordImage(shortImage, m), RuntimeError);
  EXPECT_EQ(m.Active, -1);
}

}  // namespace
