/*
 * Checks EncodeMasterList's byte layout at explicit offsets, the output for an empty list, and the
 * 16-bit limits on name length and entry count.
 */
#include "master_list.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::Read16;
using testing::Read32;

TEST(EncodeMasterList, LaysOutEachFieldAtItsOffset) {
  MasterFileEntry a;
  a.FileName = "a.txt";
  a.FileSize = 10;
  a.CompressedSize = 22;
  a.Checksum = -1;
  // Brace order follows the SystemTime fields: year, month, day of week, day, hour, minute,
  // second, milliseconds.
  a.FileTime = {2024, 2, 4, 29, 23, 59, 58, 999};
  MasterFileEntry b;
  b.FileName = "data.bin";
  b.FileSize = 0x01020304;
  b.CompressedSize = 70000;
  b.Checksum = 5;

  const Bytes out = EncodeMasterList(12, {a, b});
  // 4 + (30 + 5) + (30 + 8) = 77 bytes.
  ASSERT_EQ(out.size(), 4u + (30 + 5) + (30 + 8));
  EXPECT_EQ(out[0], 0x0C);
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(Read16(out, 2), 2);

  EXPECT_EQ(Read16(out, 4), 5);
  EXPECT_EQ(std::string(out.begin() + 6, out.begin() + 11), "a.txt");
  EXPECT_EQ(Read32(out, 11), 10);
  EXPECT_EQ(Read32(out, 15), 22);
  EXPECT_EQ(Read32(out, 19), -1);
  const int time_fields[] = {2024, 2, 4, 29, 23, 59, 58, 999};
  for (int f = 0; f < 8; ++f) EXPECT_EQ(Read16(out, 23 + 2 * f), time_fields[f]) << f;

  const std::size_t second = 4 + 35;
  EXPECT_EQ(Read16(out, second), 8);
  EXPECT_EQ(std::string(out.begin() + second + 2, out.begin() + second + 10), "data.bin");
  EXPECT_EQ(Read32(out, second + 10), 0x01020304);
  // 0x01020304 is stored low byte first, so its first byte is 0x04.
  EXPECT_EQ(out[second + 10], 0x04);
  EXPECT_EQ(Read32(out, second + 14), 70000);
  EXPECT_EQ(Read32(out, second + 18), 5);
  // The time of b was never set, so its Year reads as 0.
  EXPECT_EQ(Read16(out, second + 22), 0);
}

TEST(EncodeMasterList, AnEmptyListIsVersionAndCountOnly) {
  // -2 is stored as 0xFFFE, low byte first, and the count is 0.
  EXPECT_EQ(EncodeMasterList(-2, {}), (Bytes{0xFE, 0xFF, 0x00, 0x00}));
}

TEST(EncodeMasterList, RefusesWhatItsSixteenBitFieldsCannotHold) {
  MasterFileEntry long_name;
  // 32768 is one above the limit. After pop_back, 32767 is accepted and yields 4 + 30 + 32767
  // bytes.
  long_name.FileName.assign(32768, 'n');
  EXPECT_THROW(EncodeMasterList(8, {long_name}), ToolError);
  EXPECT_THROW(EncodeMasterList(8, std::vector<MasterFileEntry>(32768)), ToolError);
  long_name.FileName.pop_back();
  EXPECT_EQ(EncodeMasterList(8, {long_name}).size(), 4u + 30 + 32767);
}

}  // namespace
}  // namespace quillbind
