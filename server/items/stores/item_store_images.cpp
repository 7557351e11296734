/*
 * Gives the container, item-spawn and item-text records their field lists, and reads or writes
 * each whole store as a table image of fixed-size records. A container's list nests the item
 * record's list once per slot, so a change to the item layout also moves the container layout.
 * Each image pair passes its global table, its record size and its record codec to TableImage or
 * ReadTableImage.
 */
#include "items/stores/item_store_images.h"

#include "base/table_image.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/stores/item_record_image.h"

void Fields(RecordIo& io, ContainerRecord& r) {
  io(r.InUse);
  io(r.ItemTotal);
  // Slots follow InUse and ItemTotal in order. With 139-byte items, the tests place slot 1 at byte
  // 6 and Reserved at 2786, after twenty slots.
  for (ItemRecord& item : r.Slots) Fields(io, item);
  io(r.Reserved);
}

void Fields(RecordIo& io, ItemSpawnRecord& r) {
  io(r.ItemID);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Zpos);
  io(r.Timeout);
  io(r.NextSpawn);
  io(r.Owner);
  io(r.Data1);
  io(r.Data2);
  io(r.Data3);
  io(r.Data4);
  io(r.Data5);
  io(r.UsesLeft);
  io(r.IsTreasure);
  io(r.Quantity);
  io(r.Approved);
  io(r.Reserved);
}

void Fields(RecordIo& io, ItemTextRecord& r) {
  io(r.InUse);
  io(r.Text);
  io(r.WriterUUID);
  io(r.ItemID);
  io(r.Reserved);
}

// The image is a 4-byte upper bound followed by every record from 0 to that bound, as the tests
// measure.
std::vector<std::uint8_t> Items_Image() { return TableImage(Items, kItemRecordSize, WriteRecord<ItemRecord>); }
void Read_Items_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Items, kItemRecordSize, ReadRecord<ItemRecord>);
}

std::vector<std::uint8_t> Containers_Image() {
  return TableImage(Containers, kContainerRecordSize, WriteRecord<ContainerRecord>);
}
void Read_Containers_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Containers, kContainerRecordSize, ReadRecord<ContainerRecord>);
}

std::vector<std::uint8_t> ItemSpawns_Image() {
  return TableImage(ItemSpawns, kItemSpawnRecordSize, WriteRecord<ItemSpawnRecord>);
}
void Read_ItemSpawns_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, ItemSpawns, kItemSpawnRecordSize, ReadRecord<ItemSpawnRecord>);
  // Runs only after the table has been replaced, so the spawn side works from the stored spawns.
  modItem_Item_Spawns_Replaced();
}

std::vector<std::uint8_t> ItemTexts_Image() {
  return TableImage(ItemTexts, kItemTextRecordSize, WriteRecord<ItemTextRecord>);
}
void Read_ItemTexts_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, ItemTexts, kItemTextRecordSize, ReadRecord<ItemTextRecord>);
}
