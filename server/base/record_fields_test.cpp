#include "base/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

struct Inner {
  std::int16_t Id = 0;
  std::array<std::uint8_t, 3> Spare{};
};

struct Outer {
  std::uint8_t Flag = 0;
  std::int32_t Count = 0;
  float Ratio = 0;
  double Date = 0;
  double Clock = 0;  // held as a double, stored as a float
  FixedText Name{4};
  Inner Inside;
};

constexpr std::size_t kOuterSize = 1 + 4 + 4 + 8 + 4 + 4 + 2 + 3;

// Doubles on the way out, so a test sees that the owner's narrowing ran.
float Doubled(double v) { return static_cast<float>(v * 2); }

void Fields(RecordIo& io, Inner& r) {
  io(r.Id);
  io(r.Spare);
}

void Fields(RecordIo& io, Outer& r) {
  io(r.Flag);
  io(r.Count);
  io(r.Ratio);
  io(r.Date);
  io(r.Clock, Doubled);
  io(r.Name);
  Fields(io, r.Inside);
}

// Bytes 1..30, none zero, no two neighbours alike; no float read from them is a NaN.
std::vector<std::uint8_t> Pattern() {
  std::vector<std::uint8_t> bytes(kOuterSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

TEST(RecordFields, OneFieldListReadsAndWritesTheSameBytesNestedRecordsInline) {
  Outer r;
  ReadRecordImage(Pattern(), kOuterSize, r);
  EXPECT_EQ(r.Flag, 1);
  EXPECT_EQ(r.Count, 0x05040302);
  EXPECT_EQ(r.Name.Raw(), std::string("\x16\x17\x18\x19"));
  EXPECT_EQ(r.Inside.Id, 0x1b1a);
  EXPECT_EQ(r.Inside.Spare[2], 30);

  r.Clock = 0;  // the hook would double what was read; only the rest must come back as it was
  std::vector<std::uint8_t> expected = Pattern();
  for (std::size_t i = 17; i < 21; ++i) expected[i] = 0;
  EXPECT_EQ(RecordImage(r, kOuterSize), expected);
}

TEST(RecordFields, ANarrowedFieldIsStoredThroughItsOwnersHookAndReadBackWide) {
  Outer r;
  r.Clock = 1.25;
  r.Date = 45000.123456789;
  const std::vector<std::uint8_t> image = RecordImage(r, kOuterSize);
  Outer back;
  ReadRecordImage(image, kOuterSize, back);
  EXPECT_EQ(back.Clock, 2.5);
  EXPECT_EQ(back.Date, 45000.123456789);  // a plain double keeps all 64 bits
}

TEST(RecordFields, AnImageOfAnotherLengthIsRefusedAndLeavesTheRecordAlone) {
  Outer r;
  r.Count = 7;
  for (std::size_t length : {kOuterSize - 1, kOuterSize + 1}) {
    const std::vector<std::uint8_t> image(length, 0x11);
    try {
      ReadRecordImage(image, kOuterSize, r);
      ADD_FAILURE() << length;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::BadRecordLength) << length;
    }
    EXPECT_EQ(r.Count, 7) << length;
  }
  // A field list that does not fill the size it claims is caught on writing too.
  EXPECT_THROW(RecordImage(r, kOuterSize + 1), RuntimeError);
}

TEST(RecordFields, AGridImageIsItsRecordsBackToBackAndAShortOneChangesNone) {
  std::vector<Inner> cells(3);
  cells[0].Id = 1;
  cells[2].Id = -2;
  cells[2].Spare = {7, 8, 9};
  const std::vector<std::uint8_t> image = RecordsImage(std::span<Inner>(cells), 5);
  ASSERT_EQ(image.size(), 15u);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 10, image.end()),
            (std::vector<std::uint8_t>{0xfe, 0xff, 7, 8, 9}));

  std::vector<Inner> read(3);
  ReadRecordsImage(image, std::span<Inner>(read), 5);
  EXPECT_EQ(read[2].Id, -2);
  EXPECT_EQ(read[2].Spare, cells[2].Spare);

  std::vector<Inner> untouched(3);
  const std::vector<std::uint8_t> shorter(image.begin(), image.end() - 1);
  EXPECT_THROW(ReadRecordsImage(shorter, std::span<Inner>(untouched), 5), RuntimeError);
  std::vector<std::uint8_t> longer = image;
  longer.push_back(0);
  EXPECT_THROW(ReadRecordsImage(longer, std::span<Inner>(untouched), 5), RuntimeError) << "the next save would drop it";
  EXPECT_EQ(untouched[0].Id, 0);
}

}  // namespace
