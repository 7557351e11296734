/*
 * Checks the stored WorldState layout by round trip: a record read from a 255-byte pattern must
 * write back to the same bytes, and sampled fields must equal the pattern's bytes at their
 * offsets.
 */
#include "world/stores/world_state_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/byte_image.h"
#include "testkit/byte_patterns.h"

namespace {

TEST(WorldStateImage, TheRecordKeepsAll255BytesAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> bytes = Pattern(kWorldStateRecordSize);
  // The record is built by reading the pattern, so writing it back shows that the reader and the
  // writer agree on every byte.
  const auto state = PatternRecord<WorldStateRecord>(kWorldStateRecordSize, ReadRecord<WorldStateRecord>);
  ByteWriter out;
  WriteRecord(out, state);
  EXPECT_EQ(out.Bytes(), bytes);

  struct Case {
    const char* field;
    std::int64_t value;
    std::size_t offset;
    int size;
  } cases[] = {
      {"WorldRunning", state.WorldRunning, 0, 2},
      {"WindCountdown", state.WindCountdown, 20, 2},
      {"NextSiegeID", state.NextSiegeID, 22, 4},
      {"TempSwing", state.TempSwing, 58, 2},
      {"WarLevelMin2", state.WarLevelMin2, 84, 2},
      {"Reserved1", state.Reserved1, 86, 2},
      {"MeteoriteCount", state.MeteoriteCount, 98, 4},
      {"WaterLevel", state.WaterLevel, 102, 2},
      {"DayTemp", state.DayTemp, 104, 2},
      {"BackupSlot", state.BackupSlot, 106, 2},
      {"SaveToggle", state.SaveToggle, 116, 2},
      {"Spare2[1]", state.Spare2[1], 122, 2},
      {"SiegeHourCounter", state.SiegeHourCounter, 124, 2},
      {"ConquestGame", state.ConquestGame, 126, 4},
      {"WarLevelMax4", state.WarLevelMax4, 152, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, LittleAt(bytes, c.offset, c.size)) << c.field;
  // Reserved2 and Spare3 are compared byte by byte; Spare3[100] at 254 shows that Spare3 ends on
  // the record's last byte.
  EXPECT_EQ(state.Reserved2[0], bytes[88]);
  EXPECT_EQ(state.Spare3[0], bytes[154]);
  EXPECT_EQ(state.Spare3[100], bytes[254]);

  ByteWriter dates;
  WorldStateRecord dated;
  // A date with a fraction checks that the F64 read at offset 108 returns LastBackupDate
  // unchanged.
  dated.LastBackupDate = 40000.25;
  WriteRecord(dates, dated);
  ByteReader at108(std::span(dates.Bytes()).subspan(108));
  EXPECT_EQ(at108.F64(), 40000.25);
}

}  // namespace
