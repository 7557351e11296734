/*
 * Checks the stored layout of each message record. A distinct byte pattern is read into a record,
 * chosen fields must equal the little-endian values at their offsets, and writing the record back
 * must give the same bytes.
 */
#include "moderation/message_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "testkit/byte_patterns.h"

namespace {

template <class R>
R Read_Pattern(std::size_t size, const std::vector<std::uint8_t>& bytes) {
  R r;
  ReadRecordImage(bytes, size, r);
  return r;
}

// Every byte of each record type comes back where it was, and a field read
// at its known offset holds the bytes stored there.
TEST(MessageRecords, EachRecordKeepsEveryByteWithItsFieldsInPlace) {
  {
    const auto bytes = Pattern(kMailRecordSize, 1);
    const auto m = Read_Pattern<MailRecord>(kMailRecordSize, bytes);
    // Mail: InUse at 0, FromUUID at 2, ToUUID at 6, FromName at 10 and Message at 40, then five
    // clock fields from 240, so Minute sits at 248 and New at 250.
    EXPECT_EQ(m.New, LittleAt(bytes, 250, 2));
    EXPECT_EQ(m.ToUUID, LittleAt(bytes, 6, 4));
    EXPECT_EQ(m.Minute, LittleAt(bytes, 248, 2));
    EXPECT_EQ(RecordImage(m, kMailRecordSize), bytes);
  }
  {
    const auto bytes = Pattern(kPostRecordSize, 2);
    const auto p = Read_Pattern<PostRecord>(kPostRecordSize, bytes);
    EXPECT_EQ(p.Age, LittleAt(bytes, 256, 2));
    // Post Text is the 250 raw bytes from offset 6, with no trimming on read.
    EXPECT_EQ(p.Text.Raw(), std::string(bytes.begin() + 6, bytes.begin() + 256));
    EXPECT_EQ(RecordImage(p, kPostRecordSize), bytes);
  }
  {
    const auto bytes = Pattern(kRuleRecordSize, 3);
    const auto r = Read_Pattern<RuleRecord>(kRuleRecordSize, bytes);
    EXPECT_EQ(r.AuthorUUID, LittleAt(bytes, 2, 4));
    EXPECT_EQ(RecordImage(r, kRuleRecordSize), bytes);
  }
  {
    const auto bytes = Pattern(kAppealRecordSize, 4);
    const auto a = Read_Pattern<AppealRecord>(kAppealRecordSize, bytes);
    // Appeal: Topic from 6 and Text from 36, then three single bytes at 536 to 538, Age at 539 and
    // five 4-byte Editors from 541, the last at 557.
    EXPECT_EQ(a.Status, bytes[536]);
    EXPECT_EQ(a.AppealType, bytes[538]);
    EXPECT_EQ(a.Age, LittleAt(bytes, 539, 2));
    EXPECT_EQ(a.Editors[0], LittleAt(bytes, 541, 4));
    EXPECT_EQ(a.Editors[4], LittleAt(bytes, 557, 4));
    EXPECT_EQ(RecordImage(a, kAppealRecordSize), bytes);
  }
  {
    const auto bytes = Pattern(kHistoryEntrySize, 5);
    const auto h = Read_Pattern<HistoryEntry>(kHistoryEntrySize, bytes);
    EXPECT_EQ(h.X, LittleAt(bytes, 102, 2));
    EXPECT_EQ(h.Z, LittleAt(bytes, 106, 2));
    // The clock copy starts at 108, after Text and X, Y, Z, so its offsets 2 and 10 fall at 110
    // and 118.
    const HistoryClock c = History_Clock(h);
    EXPECT_EQ(c.Year, LittleAt(bytes, 110, 2));
    EXPECT_EQ(c.Minute, LittleAt(bytes, 118, 2));
    EXPECT_EQ(RecordImage(h, kHistoryEntrySize), bytes);
  }
}

TEST(MessageRecords, AFreshRecordIsAllZeros) {
  // Default records, whose text fields were never set, write as zeros.
  EXPECT_EQ(RecordImage(MailRecord{}, kMailRecordSize), std::vector<std::uint8_t>(kMailRecordSize, 0));
  EXPECT_EQ(RecordImage(PostRecord{}, kPostRecordSize), std::vector<std::uint8_t>(kPostRecordSize, 0));
  EXPECT_EQ(RecordImage(AppealRecord{}, kAppealRecordSize), std::vector<std::uint8_t>(kAppealRecordSize, 0));
  EXPECT_EQ(RecordImage(HistoryEntry{}, kHistoryEntrySize), std::vector<std::uint8_t>(kHistoryEntrySize, 0));
}

TEST(MessageRecords, DayNumbersOfLateYearsStillOrder) {
  // Past year 91 a day number no longer fits 16 bits; ageing must still see
  // 30 days between the two dates.
  EXPECT_EQ(History_Day_Number(100, 4, 15) - History_Day_Number(100, 3, 15), 30);
  // 1 + 30 + 33120 = 33151, above the 16-bit maximum of 32767.
  EXPECT_EQ(History_Day_Number(92, 1, 1), 1 + 30 + 360 * 92);
  EXPECT_GT(History_Day_Number(32767, 12, 30), 32767);
}

}  // namespace
