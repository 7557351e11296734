// The stored forms of the nature tables: stream.dat, fisharea.dat,
// volcano.dat and lava.dat, each a table image from record 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "world/stores/nature_stores.h"

constexpr std::size_t kStreamRecordSize = 64;
constexpr std::size_t kFishAreaRecordSize = 8;
constexpr std::size_t kVolcanoRecordSize = 59;

void Fields(RecordIo& io, StreamRecord& r);
void Fields(RecordIo& io, FishAreaRecord& r);
void Fields(RecordIo& io, VolcanoRecord& r);

std::vector<std::uint8_t> Streams_Image();
std::vector<std::uint8_t> FishAreas_Image();
std::vector<std::uint8_t> Volcanoes_Image();
std::vector<std::uint8_t> LavaFlows_Image();
// Each replaces its table. A stored bound of 0 makes Streams and FishAreas
// 1..100; Volcanoes and LavaFlows keep at least 1..5 and 1..50. Rows past the
// stored ones start empty.
void Read_Streams_Image(std::span<const std::uint8_t> image);
void Read_FishAreas_Image(std::span<const std::uint8_t> image);
void Read_Volcanoes_Image(std::span<const std::uint8_t> image);
void Read_LavaFlows_Image(std::span<const std::uint8_t> image);
