/*
 * Checks that ByteWriter lays a record out at exact little-endian offsets, that ByteReader reads
 * it back to the same bytes, that text fields are cut or zero-padded and read back untrimmed, and
 * that a read past the end raises InputPastEnd without moving the reader.
 */
#include "base/byte_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "base/errors.h"
#include "base/fixed_text.h"

namespace {

// A small record shaped like the stores' records: numbers of every width, a
// fixed text and reserved bytes, 33 bytes in all.
struct Sample {
  std::uint8_t Kind = 0;            // 0
  std::int16_t Level = 0;           // 1
  std::uint16_t Flags = 0;          // 3
  std::int32_t Gold = 0;            // 5
  std::uint32_t Serial = 0;         // 9
  float Speed = 0;                  // 13
  double Created = 0;               // 17
  FixedText Name{6};                // 25
  std::uint8_t Reserved[2] = {};    // 31
};

// Fields go out in declaration order with no padding, so each offset in Sample is the sum of the
// widths before it: 1+2+2+4+4+4+8+6 = 31 for Reserved, and 33 in all.
std::vector<std::uint8_t> Write(const Sample& s) {
  ByteWriter w;
  w.U8(s.Kind);
  w.I16(s.Level);
  w.U16(s.Flags);
  w.I32(s.Gold);
  w.U32(s.Serial);
  w.F32(s.Speed);
  w.F64(s.Created);
  w.Fixed(s.Name);
  w.Raw(s.Reserved);
  return w.Take();
}

// Reads must follow exactly the order Write used; one field out of order shifts every later
// offset.
Sample Read(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  Sample s;
  s.Kind = r.U8();
  s.Level = r.I16();
  s.Flags = r.U16();
  s.Gold = r.I32();
  s.Serial = r.U32();
  s.Speed = r.F32();
  s.Created = r.F64();
  r.Fixed(s.Name);
  r.Raw(s.Reserved);
  return s;
}

}  // namespace

TEST(ByteImage, RecordHasExactSizeOffsetsAndRoundTrips) {
  Sample s;
  s.Kind = 0xAB;
  s.Level = -2;
  s.Flags = 0x1234;
  s.Gold = -100000;
  s.Serial = 0xDEADBEEF;
  s.Speed = 1.5f;
  s.Created = 40617.25;
  s.Name.Assign("Ann");
  s.Reserved[0] = 0x00;
  s.Reserved[1] = 0xFF;

  const auto bytes = Write(s);
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_EQ(bytes[0], 0xAB);
  // The int16 -2 is 0xFFFE, so its low byte FE comes first, followed by Flags 0x1234 as 34 12.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 5)),
            (std::vector<std::uint8_t>{0xFE, 0xFF, 0x34, 0x12}));
  // As 32 bits, -100000 is 0xFFFE7960, written 60 79 FE FF; Serial follows lowest byte first.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 13)),
            (std::vector<std::uint8_t>{0x60, 0x79, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE}));
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 13, bytes.begin() + 17)),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xC0, 0x3F}));  // 1.5f
  double created = 0;
  // The double is checked through memcpy into host memory, which matches the image only on a
  // little-endian host.
  std::memcpy(&created, bytes.data() + 17, 8);
  EXPECT_EQ(created, 40617.25);
  // The test expects blanks after Ann: Fixed writes the text's kept bytes, so this padding comes
  // from FixedText and not from the zeros that Text adds.
  EXPECT_EQ(std::string(bytes.begin() + 25, bytes.begin() + 31), "Ann   ");

  const Sample back = Read(bytes);
  // Writing the read record again must give the same 33 bytes, which covers the fields not checked
  // one by one.
  EXPECT_EQ(Write(back), bytes);
  EXPECT_EQ(back.Level, -2);
  EXPECT_EQ(back.Gold, -100000);
  EXPECT_EQ(back.Created, 40617.25);
}

TEST(ByteImage, TextFieldsAreCutOrZeroPaddedAndReadBackUntrimmed) {
  ByteWriter w;
  w.Text("abcdef", 4);
  w.Text("xy", 4);
  w.Zeros(2);
  const std::vector<std::uint8_t> expected{'a', 'b', 'c', 'd', 'x', 'y', 0, 0, 0, 0};
  EXPECT_EQ(w.Bytes(), expected);

  ByteReader r(w.Bytes());
  EXPECT_EQ(r.Text(4), "abcd");
  // Text keeps the zero padding in the string it returns; a caller that wants "xy" must trim it.
  EXPECT_EQ(r.Text(4), std::string("xy\0\0", 4));
  r.Skip(2);
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteImage, ReadingPastTheEndRaisesAndLeavesThePositionAlone) {
  const std::vector<std::uint8_t> three{1, 2, 3};
  struct Case {
    const char* what;
    std::function<void(ByteReader&)> read;
  } cases[] = {
      {"U32", [](ByteReader& r) { r.U32(); }},
      {"F64", [](ByteReader& r) { r.F64(); }},
      {"Text", [](ByteReader& r) { r.Text(4); }},
      {"Skip", [](ByteReader& r) { r.Skip(4); }},
      {"Fixed", [](ByteReader& r) { FixedText t(4); r.Fixed(t); }},
  };
  // Each case starts a fresh reader over three bytes and reads one of them first, leaving two;
  // every case then asks for four or eight.
  for (const auto& c : cases) {
    ByteReader r(three);
    r.U8();
    try {
      c.read(r);
      ADD_FAILURE() << c.what << " read past the end";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::InputPastEnd) << c.what;
      EXPECT_STREQ(e.what(), "Input past end of file");
    }
    // A failed read leaves the position unchanged, so the two remaining bytes still read as
    // 0x0302, low byte first.
    EXPECT_EQ(r.Position(), 1u) << c.what;
    EXPECT_EQ(r.U16(), 0x0302) << c.what;
  }
}
