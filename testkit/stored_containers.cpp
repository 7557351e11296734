/*
 * Edits the container and item stores in a stopped server's data folder: each file is read whole
 * into a CheckedTable with ReadTableImage, records are changed in memory, and the full table image
 * is written back. Fill_Stored_Container writes the container file first and then links the pool
 * item through Edit_Stored_Item.
 */
#include "testkit/stored_containers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/containers.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "world/stores/world_store_names.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

template <class T>
void Write_Table(const TempFolder& folder, const char* file, const CheckedTable<T>& table, std::size_t size) {
  const auto image = TableImage(table, size, WriteRecord<T>);
  folder.Write(file, std::string(image.begin(), image.end()));
}

}  // namespace

void Edit_Stored_Item(const TempFolder& folder, std::int32_t slot, const std::function<void(ItemRecord&)>& edit) {
  CheckedTable<ItemRecord> items(0);
  ReadTableImage(Bytes(folder.Read(kItemFile)), items, kItemRecordSize, ReadRecord<ItemRecord>);
  // On failure ASSERT_LE returns from this function, so item.dat is left unchanged.
  ASSERT_LE(slot, items.Upper());
  edit(items.at(slot));
  Write_Table(folder, kItemFile, items, kItemRecordSize);
}

std::int32_t Fill_Stored_Container(const TempFolder& folder, std::int32_t slot,
                                   const std::vector<ItemRecord>& contents) {
  CheckedTable<ContainerRecord> boxes(0);
  const std::string stored = folder.Read(kContainerFile);
  // An empty container file leaves the table as constructed, so the search below finds nothing and
  // the table grows.
  if (!stored.empty()) ReadTableImage(Bytes(stored), boxes, kContainerRecordSize, ReadRecord<ContainerRecord>);
  std::int32_t index = 0;
  // Index 0 is never used; the first record from 1 with InUse 0 is reused.
  for (int i = 1; index == 0 && i <= boxes.Upper(); ++i)
    if (boxes.at(i).InUse == 0) index = i;
  if (index == 0) {
    // Grows by exactly one record: an upper bound of 0 gives index 1, and 3 gives 4.
    boxes.Redim(std::max(boxes.Upper(), 0) + 1, true);
    index = boxes.Upper();
  }
  ContainerRecord box;
  box.InUse = -1;
  // At most 20 contents are copied, into slots 1 to 20; any further ones are dropped.
  for (std::size_t s = 0; s < contents.size() && s < 20; ++s) box.Slots[static_cast<int>(s) + 1] = contents[s];
  box.ItemTotal = 0;
  boxes.at(index) = box;
  Write_Table(folder, kContainerFile, boxes, kContainerRecordSize);
  Edit_Stored_Item(folder, slot, [index](ItemRecord& item) { item.ContainerIndex = index; });
  return index;
}
