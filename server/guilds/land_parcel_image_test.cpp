/*
 * Checks the 83-byte parcel record against a byte pattern and known field offsets, and checks that
 * a whole-grid image round-trips.
 */
#include "guilds/land_parcel_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/byte_image.h"
#include "testkit/byte_patterns.h"

namespace {

// A patterned record must write back to exactly the same bytes. The table then pins each field's
// offset and width; Spare fills bytes 59 to 71.
TEST(LandParcelImage, AParcelKeepsAllItsBytesAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> bytes = Pattern(kLandParcelSize);
  const auto parcel = PatternRecord<LandParcel>(kLandParcelSize, ReadRecord<LandParcel>);
  ByteWriter out;
  WriteRecord(out, parcel);
  EXPECT_EQ(out.Bytes(), bytes);
  struct Case {
    const char* field;
    std::int64_t value;
    std::size_t offset;
    int size;
  } cases[] = {
      {"OwnerUUID", parcel.OwnerUUID, 0, 4},
      {"Rights(0)", parcel.Rights(0), 4, 4},
      {"Rights(10)", parcel.Rights(10), 44, 4},
      {"GuildID", parcel.GuildID, 48, 4},
      {"NoExplodeDamage", parcel.NoExplodeDamage, 52, 1},
      {"FactionID", parcel.FactionID, 53, 4},
      {"NoPrestige", parcel.NoPrestige, 57, 2},
      {"NoWarp", parcel.NoWarp, 72, 2},
      {"PkMode", parcel.PkMode, 74, 2},
      {"ReservedBy", parcel.ReservedBy, 76, 4},
      {"NoItemDecay", parcel.NoItemDecay, 80, 2},
      {"CTF", parcel.CTF, 82, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, LittleAt(bytes, c.offset, c.size)) << c.field;
}

TEST(LandParcelImage, TheFileHoldsEveryParcelWithoutAHeader) {
  // MAPSIZE 1000: parcels 0..49 each way.
  Land_Owner_Map.Redim({0, 49}, {0, 49});
  Land_Owner_Map(2, 1).OwnerUUID = -1;
  const std::vector<std::uint8_t> image = Land_Owner_Map_Image();
  // 50 x 50 parcels at 83 bytes each come to 207500 bytes.
  EXPECT_EQ(image.size(), 207500u);
  // With x fastest, parcel (2, 1) is record 1 * 50 + 2 = 52, at byte 4316.
  EXPECT_EQ(LittleAt(image, 83 * (1 * 50 + 2), 4), -1);

  // Re-dimensioning resets the grid, so the owner read back can only come from the image.
  Land_Owner_Map.Redim({0, 49}, {0, 49});
  Read_Land_Owner_Map_Image(image);
  EXPECT_EQ(Land_Owner_Map(2, 1).OwnerUUID, -1);
}

}  // namespace
