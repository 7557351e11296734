/*
 * Turns an ItemRecord into its stored bytes and back. One template, Fields, names every field in
 * stored order and hands each one to an io functor. Put writes each value through a ByteWriter and
 * Get fills it from a ByteReader, with the field's C++ type choosing the 2-byte, 4-byte or 1-byte
 * call. WriteItemRecord and ReadItemRecord only pair a stream with the matching functor and run
 * the list.
 */
#include "items/stores/item_record_image.h"

#include "base/byte_image.h"

namespace {

// One field list serves both directions, so the reader and the writer can
// never disagree on an offset.
template <class Io, class Item>
void Fields(Io& io, Item& r) {
  // Call order is byte order. Moving, inserting or dropping a line here shifts every later field's
  // offset, in files and in player records alike.
  io(r.ItemID);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Zpos);
  io(r.Quality);
  io(r.Quantity);
  io(r.ItemGrowth);
  io(r.DegradeCount);
  io(r.OwnerDegradeCount);
  io(r.Data1);
  io(r.Data2);
  io(r.Data3);
  io(r.Data4);
  io(r.Lifetime);
  io(r.OwnerUUID);
  io(r.Data5);
  io(r.Locked);
  io(r.NoDegrade);
  io(r.MagicWeaponDamage);
  io(r.TextIndex);
  io(r.ResetID);
  io(r.ResetTimeout);
  io(r.ResetCount);
  io(r.UsesLeft);
  io(r.NotMovable);
  io(r.Data6);
  io(r.CreatorUUID);
  io(r.MagicTime);
  io(r.ExplodeDamage);
  io(r.TriggerID);
  io(r.WeaponWear);
  io(r.ArmorWear);
  io(r.Data7);
  io(r.Data8);
  io(r.ResetLocked);
  io(r.ContainerIndex);
  io(r.MonsterSpawnCount);
  io(r.MoveType);
  io(r.EventTag);
  io(r.ContainerLink);
  io(r.Durability);
  io(r.SpareLong);
  io(r.FastEventQueued);
  io(r.ItemSpawnCount);
  io(r.GotoX);
  io(r.GotoY);
  io(r.Data9);
  io(r.Unapproved);
  // The spare bytes go one at a time through the one-byte overload, so they keep their place at
  // the end of the record.
  for (auto& b : r.SpareBytes) io(b);
}

struct Put {
  ByteWriter& w;
  // The overload is picked by the field's exact type, so each field's declared width decides how
  // many bytes it takes.
  void operator()(std::int16_t v) { w.I16(v); }
  void operator()(std::int32_t v) { w.I32(v); }
  void operator()(std::uint8_t v) { w.U8(v); }
};

struct Get {
  ByteReader& r;
  void operator()(std::int16_t& v) { v = r.I16(); }
  void operator()(std::int32_t& v) { v = r.I32(); }
  void operator()(std::uint8_t& v) { v = r.U8(); }
};

}  // namespace

void WriteItemRecord(ByteWriter& out, const ItemRecord& item) {
  Put put{out};
  Fields(put, item);
}

void ReadItemRecord(ByteReader& in, ItemRecord& item) {
  Get get{in};
  Fields(get, item);
}
