#include "items/stores/item_store_images.h"

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "base/table_image.h"
#include "items/item_pool.h"
#include "items/stores/item_record_image.h"

namespace {

template <class Io, class R>
void ContainerFields(Io& io, R& r) {
  io(r.InUse);
  io(r.ItemTotal);
}

template <class Io, class R>
void SpawnFields(Io& io, R& r) {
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

template <class Io, class R>
void TextFields(Io& io, R& r) {
  io(r.InUse);
  io(r.Text);
  io(r.WriterUUID);
  io(r.ItemID);
  io(r.Reserved);
}

}  // namespace

void WriteContainerRecord(ByteWriter& out, const ContainerRecord& r) {
  FieldWriter put{out};
  ContainerFields(put, r);
  for (const ItemRecord& item : r.Slots) WriteItemRecord(out, item);
  put(r.Reserved);
}

void ReadContainerRecord(ByteReader& in, ContainerRecord& r) {
  FieldReader get{in};
  ContainerFields(get, r);
  for (ItemRecord& item : r.Slots) ReadItemRecord(in, item);
  get(r.Reserved);
}

void WriteItemSpawnRecord(ByteWriter& out, const ItemSpawnRecord& r) {
  FieldWriter put{out};
  SpawnFields(put, r);
}

void ReadItemSpawnRecord(ByteReader& in, ItemSpawnRecord& r) {
  FieldReader get{in};
  SpawnFields(get, r);
}

void WriteItemTextRecord(ByteWriter& out, const ItemTextRecord& r) {
  FieldWriter put{out};
  TextFields(put, r);
}

void ReadItemTextRecord(ByteReader& in, ItemTextRecord& r) {
  FieldReader get{in};
  TextFields(get, r);
}

std::vector<std::uint8_t> Items_Image() { return TableImage(Items, kItemRecordSize, WriteItemRecord); }
void Read_Items_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Items, kItemRecordSize, ReadItemRecord);
}

std::vector<std::uint8_t> Containers_Image() {
  return TableImage(Containers, kContainerRecordSize, WriteContainerRecord);
}
void Read_Containers_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Containers, kContainerRecordSize, ReadContainerRecord);
}

std::vector<std::uint8_t> ItemSpawns_Image() {
  return TableImage(ItemSpawns, kItemSpawnRecordSize, WriteItemSpawnRecord);
}
void Read_ItemSpawns_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, ItemSpawns, kItemSpawnRecordSize, ReadItemSpawnRecord);
}

std::vector<std::uint8_t> ItemTexts_Image() { return TableImage(ItemTexts, kItemTextRecordSize, WriteItemTextRecord); }
void Read_ItemTexts_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, ItemTexts, kItemTextRecordSize, ReadItemTextRecord);
}
