/*
 * Lays items into, and counts them in, a stopped server's item.dat and item.map: the pool is read
 * into a CheckedTable, the map layer into a grid sized from the map side, both are changed in
 * memory and both files are written back whole. The first Lay_Stored_Item builds a record and
 * passes it to the second.
 */
#include "testkit/stored_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "base/checked_grid.h"
#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/item_record.h"
#include "items/stores/item_record_image.h"
#include "world/stores/world_store_names.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

CheckedTable<ItemRecord> Stored_Pool(const TempFolder& folder) {
  CheckedTable<ItemRecord> items(0);
  ReadTableImage(Bytes(folder.Read(kItemFile)), items, kItemRecordSize, ReadRecord<ItemRecord>);
  return items;
}

}  // namespace

std::int32_t Lay_Stored_Item(const TempFolder& folder, int side, std::int16_t itemID, int x, int y,
                             std::int32_t quantity) {
  ItemRecord item;
  item.ItemID = itemID;
  item.Xpos = static_cast<std::int16_t>(x);
  item.Ypos = static_cast<std::int16_t>(y);
  item.Quantity = quantity;
  return Lay_Stored_Item(folder, side, item);
}

std::int32_t Lay_Stored_Item(const TempFolder& folder, int side, const ItemRecord& item) {
  CheckedTable<ItemRecord> items = Stored_Pool(folder);
  // Spans 0 to side in x and y and two levels in z, so item.map must be exactly that many cells;
  // the EXPECT_EQ below reports a side that does not match the file.
  CheckedGrid<std::int32_t> mapItems({0, side}, {0, side}, {0, 1});
  const std::string layer = folder.Read(kItemMapFile);
  EXPECT_EQ(layer.size(), mapItems.RawBytes().size());
  std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
  const int x = item.Xpos, y = item.Ypos;
  // A cell that already holds an item keeps its slot and has its record replaced; otherwise the
  // first slot from 1 with ItemID 0 is used, and failing that the pool grows by one.
  std::int32_t slot = mapItems.at(x, y, 0);
  for (int i = 1; slot == 0 && i <= items.Upper(); ++i) {
    if (items.at(i).ItemID == 0) slot = i;
  }
  if (slot == 0) {
    items.Redim(items.Upper() + 1, true);
    slot = items.Upper();
  }
  items.at(slot) = item;
  mapItems.at(x, y, 0) = slot;
  const auto table = TableImage(items, kItemRecordSize, WriteRecord<ItemRecord>);
  folder.Write(kItemFile, std::string(table.begin(), table.end()));
  const auto raw = mapItems.RawBytes();
  folder.Write(kItemMapFile, std::string(raw.begin(), raw.end()));
  return slot;
}

std::int64_t Stored_Pool_Quantity(const TempFolder& folder, std::int16_t itemID) {
  const CheckedTable<ItemRecord> items = Stored_Pool(folder);
  std::int64_t total = 0;
  // Adds every record of that id from slot 1 on, wherever it lies; slot 0 is not counted.
  for (int i = 1; i <= items.Upper(); ++i) total += items.at(i).ItemID == itemID ? items.at(i).Quantity : 0;
  return total;
}
