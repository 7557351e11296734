/*
 * Checks the stored image of ClientRecord against a one-record byte pattern. The tests cover a
 * read-then-write round trip, the offset of each field, that connection-only members never reach
 * the image, and that an image of the wrong length raises an error and leaves the record as it
 * was.
 */
#include "accounts/store/client_record_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "base/errors.h"
#include "testkit/byte_patterns.h"

namespace {

// The pattern is exactly one record long, as ReadClientRecordImage requires.
std::vector<std::uint8_t> Pattern() { return NanFreePattern(kClientRecordSize); }

template <class T>
std::vector<std::uint8_t> Le(T v) {
  return LittleBytes(v);
}
// The raw bytes of a fixed text field, with no trimming.
std::vector<std::uint8_t> Text(const FixedText& t) { return {t.Raw().begin(), t.Raw().end()}; }

// Byte-for-byte equality after read and write shows that no stored byte is dropped, moved or
// rewritten, including every byte of Reserved.
TEST(ClientRecordImage, EveryByteOfARecordSurvivesAReadAndAWrite) {
  const auto pattern = Pattern();
  ClientRecord c;
  ReadClientRecordImage(pattern, c);
  EXPECT_EQ(ClientRecordImage(c), pattern);
}

// Each field's value, read from the pattern and turned back into bytes, must appear at its stated
// offset. Widths follow from the gaps: Email runs from 40 to 140 (100 bytes), Created from 142 to
// 150 (8 bytes), LastChat from 185 to 485 (300 bytes), and CpuId from 511 to 541 (30 bytes).
TEST(ClientRecordImage, FieldsStandAtTheirStoredOffsets) {
  ClientRecord c;
  ReadClientRecordImage(Pattern(), c);
  struct Case {
    const char* field;
    std::size_t offset;
    std::function<std::vector<std::uint8_t>(const ClientRecord&)> bytes;
  } cases[] = {
      {"ClientName", 0, [](auto& r) { return Text(r.ClientName); }},
      {"Password", 20, [](auto& r) { return Text(r.Password); }},
      {"Email", 40, [](auto& r) { return Text(r.Email); }},
      {"Enabled", 140, [](auto& r) { return Le(r.Enabled); }},
      {"Created", 142, [](auto& r) { return Le(r.Created); }},
      {"LastLogon", 150, [](auto& r) { return Le(r.LastLogon); }},
      {"SpareDate", 158, [](auto& r) { return Le(r.SpareDate); }},
      {"LogonMinutes", 166, [](auto& r) { return Le(r.LogonMinutes); }},
      {"ClientState", 170, [](auto& r) { return Le(r.ClientState); }},
      {"PlayerIndex", 172, [](auto& r) { return Le(r.PlayerIndex); }},
      {"Secret", 174, [](auto& r) { return Le(r.Secret); }},
      {"PacketCount", 176, [](auto& r) { return Le(r.PacketCount); }},
      {"SpareByte", 180, [](auto& r) { return Le(r.SpareByte); }},
      {"NextPacketCheck", 181, [](auto& r) { return Le(r.NextPacketCheck); }},
      {"LastChat", 185, [](auto& r) { return Text(r.LastChat); }},
      {"RepeatCount", 485, [](auto& r) { return Le(r.RepeatCount); }},
      {"SpareLong", 487, [](auto& r) { return Le(r.SpareLong); }},
      {"WritingPending", 491, [](auto& r) { return Le(r.WritingPending); }},
      {"WritingTarget", 493, [](auto& r) { return Le(r.WritingTarget); }},
      {"WritingItem", 495, [](auto& r) { return Le(r.WritingItem); }},
      {"RecordNumber", 499, [](auto& r) { return Le(r.RecordNumber); }},
      {"IpOk", 503, [](auto& r) { return Le(r.IpOk); }},
      {"CheckByteSeed", 505, [](auto& r) { return Le(r.CheckByteSeed); }},
      {"RecvCheckCount", 507, [](auto& r) { return Le(r.RecvCheckCount); }},
      {"SendCheckCount", 509, [](auto& r) { return Le(r.SendCheckCount); }},
      {"CpuId", 511, [](auto& r) { return Text(r.CpuId); }},
      {"MacAddress", 541, [](auto& r) { return Text(r.MacAddress); }},
      {"MacBanned", 571, [](auto& r) { return Le(r.MacBanned); }},
      {"Perks", 573, [](auto& r) { return Le(r.Perks); }},
      {"Mod", 575, [](auto& r) { return Le(r.Mod); }},
      {"GlobalMuzzle", 577, [](auto& r) { return Le(r.GlobalMuzzle); }},
      {"LockoutTime", 579, [](auto& r) { return Le(r.LockoutTime); }},
      {"Reserved", 587, [](auto& r) { return std::vector<std::uint8_t>(r.Reserved.begin(), r.Reserved.end()); }},
  };
  const auto pattern = Pattern();
  for (const Case& k : cases) {
    const auto expected = k.bytes(c);
    // Stops on a field that would run past the pattern, before std::equal reads out of range.
    ASSERT_LE(k.offset + expected.size(), pattern.size()) << k.field;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), pattern.begin() + static_cast<std::ptrdiff_t>(k.offset)))
        << k.field;
  }
  // Reserved closes the record: 587 plus its 917 bytes is 1504.
  EXPECT_EQ(kClientReservedOffset + c.Reserved.size(), kClientRecordSize);
}

TEST(ClientRecordImage, ConnectionOnlyMembersAreNotStored) {
  ClientRecord a, b;
  b.Serial = 77;
  b.BadPasswords = 3;
  // Serial and BadPasswords differ between the two records, yet the images are equal.
  EXPECT_EQ(ClientRecordImage(a), ClientRecordImage(b));
}

TEST(ClientRecordImage, AnImageOfAnotherLengthRaisesAndChangesNothing) {
  ClientRecord c;
  c.RecordNumber = 9;
  const std::vector<std::uint8_t> shorter(kClientRecordSize - 1, 1);
  // One byte short is enough to raise the error.
  EXPECT_THROW(ReadClientRecordImage(shorter, c), RuntimeError);
  // RecordNumber still being 9 shows that nothing was written into c before the throw.
  EXPECT_EQ(c.RecordNumber, 9);
}

}  // namespace
