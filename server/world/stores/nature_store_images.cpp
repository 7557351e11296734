#include "world/stores/nature_store_images.h"

#include <algorithm>

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "base/table_image.h"

namespace {

template <class Io, class R>
void StreamFields(Io& io, R& r) {
  io(r.InUse);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Reserved);
}

template <class Io, class R>
void FishFields(Io& io, R& r) {
  io(r.InUse);
  io(r.AreaX);
  io(r.AreaY);
  io(r.Depletion);
}

template <class Io, class R>
void VolcanoFields(Io& io, R& r) {
  io(r.InUse);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Zpos);
  io(r.Reserved);
}

// An empty stored table stands for a fresh one of the usual size.
std::int32_t HundredWhenEmpty(std::int32_t stored) { return stored == 0 ? 100 : stored; }

}  // namespace

void WriteStreamRecord(ByteWriter& out, const StreamRecord& r) {
  FieldWriter put{out};
  StreamFields(put, r);
}
void ReadStreamRecord(ByteReader& in, StreamRecord& r) {
  FieldReader get{in};
  StreamFields(get, r);
}
void WriteFishAreaRecord(ByteWriter& out, const FishAreaRecord& r) {
  FieldWriter put{out};
  FishFields(put, r);
}
void ReadFishAreaRecord(ByteReader& in, FishAreaRecord& r) {
  FieldReader get{in};
  FishFields(get, r);
}
void WriteVolcanoRecord(ByteWriter& out, const VolcanoRecord& r) {
  FieldWriter put{out};
  VolcanoFields(put, r);
}
void ReadVolcanoRecord(ByteReader& in, VolcanoRecord& r) {
  FieldReader get{in};
  VolcanoFields(get, r);
}

std::vector<std::uint8_t> Streams_Image() { return TableImage(Streams, kStreamRecordSize, WriteStreamRecord); }
std::vector<std::uint8_t> FishAreas_Image() { return TableImage(FishAreas, kFishAreaRecordSize, WriteFishAreaRecord); }
std::vector<std::uint8_t> Volcanoes_Image() { return TableImage(Volcanoes, kVolcanoRecordSize, WriteVolcanoRecord); }
std::vector<std::uint8_t> LavaFlows_Image() { return TableImage(LavaFlows, kVolcanoRecordSize, WriteVolcanoRecord); }

void Read_Streams_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Streams, kStreamRecordSize, ReadStreamRecord, HundredWhenEmpty);
}
void Read_FishAreas_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, FishAreas, kFishAreaRecordSize, ReadFishAreaRecord, HundredWhenEmpty);
}
void Read_Volcanoes_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Volcanoes, kVolcanoRecordSize, ReadVolcanoRecord,
                 [](std::int32_t stored) { return std::max(stored, 5); });
}
void Read_LavaFlows_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, LavaFlows, kVolcanoRecordSize, ReadVolcanoRecord,
                 [](std::int32_t stored) { return std::max(stored, 50); });
}
