/*
 * Tests the container, spawn and text record codecs and the whole-file images. Each record must
 * read a patterned buffer to its last byte and write it back unchanged. Chosen fields must land at
 * fixed offsets, and owner text must be cut or blank-padded to 20 bytes. A file image must be a
 * 4-byte upper bound followed by every record from 0 to that bound. The file tests resize the
 * global tables Items, Containers and ItemTexts, so each one resizes or rebuilds them before it
 * ends.
 */
#include "items/stores/item_store_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "items/item_pool.h"
#include "items/stores/item_record_image.h"
#include "testkit/byte_patterns.h"

namespace {

// One row per record type, so the round-trip test loops over types instead of repeating itself.
struct Codec {
  const char* name;
  std::size_t size;
  // Reads the bytes into a record and writes it back.
  std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> roundTrip;
};

template <class R>
Codec Make(const char* name, std::size_t size, void (*read)(ByteReader&, R&), void (*write)(ByteWriter&, const R&)) {
  // The lambda captures name, read and write by value, so it stays usable after Make returns.
  return {name, size, [=](const std::vector<std::uint8_t>& bytes) {
            ByteReader in(bytes);
            R record;
            read(in, record);
            // Bytes left in the reader mean the field list is shorter than the stated record size.
            EXPECT_EQ(in.Remaining(), 0u) << name;
            ByteWriter out;
            write(out, record);
            return out.Take();
          }};
}

TEST(ItemStoreImages, EveryRecordKeepsAllItsBytes) {
  const Codec codecs[] = {
      Make("ContainerRecord", kContainerRecordSize, ReadRecord<ContainerRecord>, WriteRecord<ContainerRecord>),
      Make("ItemSpawnRecord", kItemSpawnRecordSize, ReadRecord<ItemSpawnRecord>, WriteRecord<ItemSpawnRecord>),
      Make("ItemTextRecord", kItemTextRecordSize, ReadRecord<ItemTextRecord>, WriteRecord<ItemTextRecord>),
  };
  for (const Codec& c : codecs) {
    const std::vector<std::uint8_t> bytes = Pattern(c.size);
    // Equal output means no byte was dropped, moved or zeroed, reserved bytes included.
    EXPECT_EQ(c.roundTrip(bytes), bytes) << c.name;
  }
}

TEST(ItemStoreImages, FieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> bytes = Pattern(kContainerRecordSize);
  const auto box = PatternRecord<ContainerRecord>(kContainerRecordSize, ReadRecord<ContainerRecord>);
  // ItemTotal at offset 2 leaves bytes 0-1 to InUse. The first slot starts at 6, and slot 20 lies
  // 19 item lengths of 139 bytes further on.
  EXPECT_EQ(box.ItemTotal, LittleAt(bytes, 2, 4));
  EXPECT_EQ(box.Slots(1).ItemID, LittleAt(bytes, 6, 2));
  EXPECT_EQ(box.Slots(20).ItemID, LittleAt(bytes, 6 + 139 * 19, 2));
  // 6 + 20*139 = 2786, so Reserved starts right after the twentieth slot.
  EXPECT_EQ(box.Reserved[0], bytes[2786]);

  const std::vector<std::uint8_t> spawnBytes = Pattern(kItemSpawnRecordSize);
  const auto spawn = PatternRecord<ItemSpawnRecord>(kItemSpawnRecordSize, ReadRecord<ItemSpawnRecord>);
  // Owner is a 20-byte text field at bytes 16 to 35, compared raw, with no trimming.
  EXPECT_EQ(spawn.Owner.Raw(), std::string(spawnBytes.begin() + 16, spawnBytes.begin() + 36));
  EXPECT_EQ(spawn.Data5, LittleAt(spawnBytes, 44, 4));
  EXPECT_EQ(spawn.Quantity, LittleAt(spawnBytes, 52, 4));
  EXPECT_EQ(spawn.Approved, LittleAt(spawnBytes, 56, 2));

  const std::vector<std::uint8_t> textBytes = Pattern(kItemTextRecordSize);
  const auto text = PatternRecord<ItemTextRecord>(kItemTextRecordSize, ReadRecord<ItemTextRecord>);
  EXPECT_EQ(text.WriterUUID, LittleAt(textBytes, 202, 4));
  EXPECT_EQ(text.ItemID, LittleAt(textBytes, 206, 2));
}

TEST(ItemStoreImages, ContainersTakeTheirFullSizeFullOrEmpty) {
  ContainerRecord empty;
  ContainerRecord full;
  full.InUse = -1;
  for (ItemRecord& item : full.Slots) item.ItemID = 7;
  for (const ContainerRecord* box : {&empty, &full}) {
    ByteWriter out;
    WriteRecord(out, *box);
    // The size does not depend on content: an empty box and a full one both take 2837 bytes.
    EXPECT_EQ(out.Size(), 2837u);
  }
}

// A 25-letter owner keeps its first 20 letters, and "Ann" gets 17 blanks. A spawn whose owner was
// never assigned writes 20 NUL bytes rather than blanks.
TEST(ItemStoreImages, OwnerTextIsCutOrBlankPadded) {
  struct Case {
    const char* owner;
    std::string stored;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
      {"Ann", "Ann" + std::string(17, ' ')},
  };
  for (const Case& c : cases) {
    ItemSpawnRecord spawn;
    spawn.Owner.Assign(c.owner);
    ByteWriter out;
    WriteRecord(out, spawn);
    EXPECT_EQ(std::string(out.Bytes().begin() + 16, out.Bytes().begin() + 36), c.stored) << c.owner;
  }
  ItemSpawnRecord never;
  ByteWriter out;
  WriteRecord(out, never);
  EXPECT_EQ(std::string(out.Bytes().begin() + 16, out.Bytes().begin() + 36), std::string(20, '\0'));
}

TEST(ItemStoreImages, ItemFileIsTheBoundAndEveryItemFromZero) {
  Items.Redim(50, false);
  Items.at(50) = PatternRecord<ItemRecord>(kItemRecordSize, ReadRecord<ItemRecord>);
  const std::vector<std::uint8_t> image = Items_Image();
  // Bound 50 gives 51 records (0 to 50) after the 4-byte header: 4 + 51*139 = 7093 bytes.
  EXPECT_EQ(image.size(), 4u + 51u * 139u);
  EXPECT_EQ(LittleAt(image, 0, 4), 50);

  // Shrinking to 3 first shows that the read takes its bound from the image, not from the table.
  Items.Redim(3, false);
  Read_Items_Image(image);
  EXPECT_EQ(Items.Upper(), 50);
  EXPECT_EQ(Items.at(50), PatternRecord<ItemRecord>(kItemRecordSize, ReadRecord<ItemRecord>));
  // Items is shared with later tests, so it goes through modItem_Create_Pool instead of staying at
  // the patterned bound of 50.
  modItem_Create_Pool();
}

TEST(ItemStoreImages, ContainerAndWritingFilesRoundTripByteForByte) {
  Containers.Redim(50, false);
  ItemTexts.Redim(50, false);
  std::vector<std::uint8_t> boxes = Containers_Image();
  std::vector<std::uint8_t> texts = ItemTexts_Image();
  // 51 containers of 2837 bytes plus the header make 144691 bytes.
  EXPECT_EQ(boxes.size(), 4u + 51u * 2837u);
  EXPECT_EQ(LittleAt(boxes, 0, 4), 50);
  EXPECT_EQ(texts.size(), 4u + 51u * 257u);
  EXPECT_EQ(LittleAt(texts, 0, 4), 50);

  // Every byte of the last record patterned, reserved bytes included.
  const std::vector<std::uint8_t> box = Pattern(kContainerRecordSize);
  const std::vector<std::uint8_t> text = Pattern(kItemTextRecordSize);
  // The pattern overwrites record 50, the last one, because each image ends with it.
  std::copy(box.begin(), box.end(), boxes.end() - static_cast<long>(box.size()));
  std::copy(text.begin(), text.end(), texts.end() - static_cast<long>(text.size()));
  Read_Containers_Image(boxes);
  Read_ItemTexts_Image(texts);
  EXPECT_EQ(Containers_Image(), boxes);
  EXPECT_EQ(ItemTexts_Image(), texts);
  // Both tables are global, so they are resized again before the test ends.
  Containers.Redim(50, false);
  ItemTexts.Redim(50, false);
}

}  // namespace
