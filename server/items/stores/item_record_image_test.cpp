/*
 * Checks that an item record read from a 139-byte pattern uses every byte and writes back the same
 * bytes. It also checks that chosen fields sit at their expected offsets and widths.
 */
#include "items/stores/item_record_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/byte_image.h"

namespace {

// Every byte different from its neighbours, so a field read from the wrong
// offset shows.
std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  // Values run from 1 to 251, never zero, and step by 37, so neighbouring bytes always differ. For
  // example, bytes 0, 1 and 2 are 1, 38 and 75.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(1 + (i * 37) % 251);
  return bytes;
}

// Reads size bytes starting at at, least significant first, then sign-extends them as a 2-byte
// value or otherwise as a 4-byte one. For example, bytes 1 and 38 at offset 0 give 38*256+1 =
// 9729.
std::int64_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  if (size == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int32_t>(v);
}

TEST(ItemRecordImage, EveryByteRoundTripsAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> pattern = Pattern(kItemRecordSize);
  ByteReader in(pattern);
  ItemRecord item;
  ReadRecord(in, item);
  // Nothing left over means the field list takes exactly the record size.
  EXPECT_EQ(in.Remaining(), 0u);

  ByteWriter out;
  WriteRecord(out, item);
  EXPECT_EQ(out.Bytes(), pattern);

  struct Case {
    const char* field;
    std::int64_t value;
    std::size_t offset;
    int size;
  } cases[] = {
      {"ItemID", item.ItemID, 0, 2},
      {"Quantity", item.Quantity, 10, 4},
      {"Lifetime", item.Lifetime, 28, 2},
      {"OwnerUUID", item.OwnerUUID, 30, 4},
      {"MagicWeaponDamage", item.MagicWeaponDamage, 42, 2},
      {"TextIndex", item.TextIndex, 44, 4},
      {"CreatorUUID", item.CreatorUUID, 60, 4},
      {"ResetLocked", item.ResetLocked, 82, 2},
      {"ContainerIndex", item.ContainerIndex, 84, 4},
      {"MonsterSpawnCount", item.MonsterSpawnCount, 88, 2},
      {"Durability", item.Durability, 100, 2},
      {"CustomPrice", item.CustomPrice, 102, 4},
      {"Data9", item.Data9, 114, 4},
      {"Unapproved", item.Unapproved, 118, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, Little(pattern, c.offset, c.size)) << c.field;
  // SpareBytes[0] is byte 120 and SpareBytes[18] is byte 138, the last one, so the spare tail
  // covers the final 19 bytes.
  EXPECT_EQ(item.SpareBytes[0], pattern[120]);
  EXPECT_EQ(item.SpareBytes[18], pattern[138]);
}

}  // namespace
