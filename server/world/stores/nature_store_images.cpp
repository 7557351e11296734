/*
 * Converts the stream, fish area, volcano and lava flow tables to and from their stored byte
 * images through the shared table image helpers. One field list per record kind sets the order in
 * which fields are read and written, and lava flows share the volcano record. On reading, the
 * stored upper bound passes through a rule for each table. A bound of 0 gives streams and fish
 * areas 100 rows, and volcanoes and lava flows are raised to at least 5 and 50 rows.
 */
#include "world/stores/nature_store_images.h"

#include <algorithm>

#include "base/table_image.h"

// The order of these calls is the order of the fields in the stored record, so changing it changes
// the file layout.
void Fields(RecordIo& io, StreamRecord& r) {
  io(r.InUse);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Reserved);
}

void Fields(RecordIo& io, FishAreaRecord& r) {
  io(r.InUse);
  io(r.AreaX);
  io(r.AreaY);
  io(r.Depletion);
}

void Fields(RecordIo& io, VolcanoRecord& r) {
  io(r.InUse);
  io(r.Xpos);
  io(r.Ypos);
  io(r.Life);
  io(r.Reserved);
}

namespace {

// An empty stored table stands for a fresh one of the usual size.
std::int32_t HundredWhenEmpty(std::int32_t stored) { return stored == 0 ? 100 : stored; }

}  // namespace

std::vector<std::uint8_t> Streams_Image() { return TableImage(Streams, kStreamRecordSize, WriteRecord<StreamRecord>); }
std::vector<std::uint8_t> FishAreas_Image() {
  return TableImage(FishAreas, kFishAreaRecordSize, WriteRecord<FishAreaRecord>);
}
std::vector<std::uint8_t> Volcanoes_Image() {
  return TableImage(Volcanoes, kVolcanoRecordSize, WriteRecord<VolcanoRecord>);
}
std::vector<std::uint8_t> LavaFlows_Image() {
  return TableImage(LavaFlows, kVolcanoRecordSize, WriteRecord<VolcanoRecord>);
}

void Read_Streams_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, Streams, kStreamRecordSize, ReadRecord<StreamRecord>, HundredWhenEmpty);
}
void Read_FishAreas_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, FishAreas, kFishAreaRecordSize, ReadRecord<FishAreaRecord>, HundredWhenEmpty);
}
void Read_Volcanoes_Image(std::span<const std::uint8_t> image) {
  // For example, a stored bound of 3 gives 1..5, with rows 4 and 5 empty.
  ReadTableImage(image, Volcanoes, kVolcanoRecordSize, ReadRecord<VolcanoRecord>,
                 [](std::int32_t stored) { return std::max(stored, 5); });
}
void Read_LavaFlows_Image(std::span<const std::uint8_t> image) {
  ReadTableImage(image, LavaFlows, kVolcanoRecordSize, ReadRecord<VolcanoRecord>,
                 [](std::int32_t stored) { return std::max(stored, 50); });
}
