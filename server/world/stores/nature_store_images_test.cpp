/*
 * Checks the nature table images. Each kind of record, built from a pattern, writes back exactly
 * its pattern bytes. Stored bounds give the expected table sizes, rows past the stored ones read
 * empty, and an image holds a four-byte bound followed by one record per row.
 */
#include "world/stores/nature_store_images.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/byte_image.h"
#include "testkit/byte_patterns.h"

namespace {

// Builds a four-byte bound followed by recordBytes of pattern, the form the read functions take.
std::vector<std::uint8_t> Header(std::int32_t bound, std::size_t recordBytes) {
  ByteWriter out;
  out.I32(bound);
  out.Raw(Pattern(recordBytes));
  return out.Take();
}

TEST(NatureStoreImages, RecordsKeepAllTheirBytes) {
  const std::vector<std::uint8_t> stream = Pattern(kStreamRecordSize);
  const std::vector<std::uint8_t> fish = Pattern(kFishAreaRecordSize);
  const std::vector<std::uint8_t> volcano = Pattern(kVolcanoRecordSize);
  ByteWriter out;
  WriteRecord(out, PatternRecord<StreamRecord>(kStreamRecordSize, ReadRecord<StreamRecord>));
  WriteRecord(out, PatternRecord<FishAreaRecord>(kFishAreaRecordSize, ReadRecord<FishAreaRecord>));
  WriteRecord(out, PatternRecord<VolcanoRecord>(kVolcanoRecordSize, ReadRecord<VolcanoRecord>));
  std::vector<std::uint8_t> expected = stream;
  expected.insert(expected.end(), fish.begin(), fish.end());
  expected.insert(expected.end(), volcano.begin(), volcano.end());
  // Written back to back, the three records reproduce their patterns byte for byte, so no field is
  // lost or moved.
  EXPECT_EQ(out.Bytes(), expected);
  // Depletion is read from the two little-endian bytes at offset 6 of the fish area record.
  EXPECT_EQ(PatternRecord<FishAreaRecord>(kFishAreaRecordSize, ReadRecord<FishAreaRecord>).Depletion,
            LittleAt(fish, 6, 2));
}

TEST(NatureStoreImages, StoredBoundsGiveTheTablesTheirSizes) {
  struct Case {
    const char* name;
    std::int32_t stored;
    std::size_t recordSize;
    void (*read)(std::span<const std::uint8_t>);
    int (*upper)();
    int expected;
  } cases[] = {
      {"streams, empty", 0, kStreamRecordSize, Read_Streams_Image, [] { return Streams.Upper(); }, 100},
      {"fish areas, empty", 0, kFishAreaRecordSize, Read_FishAreas_Image, [] { return FishAreas.Upper(); }, 100},
      {"streams, grown", 150, kStreamRecordSize, Read_Streams_Image, [] { return Streams.Upper(); }, 150},
      {"volcanoes, 3", 3, kVolcanoRecordSize, Read_Volcanoes_Image, [] { return Volcanoes.Upper(); }, 5},
      {"lava, 60", 60, kVolcanoRecordSize, Read_LavaFlows_Image, [] { return LavaFlows.Upper(); }, 60},
      {"lava, 2", 2, kVolcanoRecordSize, Read_LavaFlows_Image, [] { return LavaFlows.Upper(); }, 50},
  };
  for (const Case& c : cases) {
    // The image holds as many records as the stored bound, so a bound of 0 gives a header with no
    // records.
    c.read(Header(c.stored, static_cast<std::size_t>(c.stored) * c.recordSize));
    EXPECT_EQ(c.upper(), c.expected) << c.name;
  }
}

TEST(NatureStoreImages, RowsPastTheStoredOnesStayEmpty) {
  Read_Volcanoes_Image(Header(3, 3 * kVolcanoRecordSize));
  // Row 3 came from the image and is not empty. Rows 4 and 5 exist only because volcanoes keep at
  // least 5 rows.
  EXPECT_NE(Volcanoes.at(3), VolcanoRecord{});
  EXPECT_EQ(Volcanoes.at(4), VolcanoRecord{});
  EXPECT_EQ(Volcanoes.at(5), VolcanoRecord{});

  // An image writes every row up to the upper bound: the four-byte bound and then 150 rows of 64
  // bytes, 9604 bytes in all.
  Streams.Redim(150, false);
  Streams.at(150).InUse = -1;
  const std::vector<std::uint8_t> image = Streams_Image();
  EXPECT_EQ(LittleAt(image, 0, 4), 150);
  EXPECT_EQ(image.size(), 4u + 150u * 64u);
}

}  // namespace
