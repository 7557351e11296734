// The world's own simulation tables kept with it: stream cells, fishing
// areas, volcanoes and lava flows. Each counts from 1 and grows at its end.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"

struct StreamRecord {
  std::int16_t InUse = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::array<std::uint8_t, 58> Reserved{};

  bool operator==(const StreamRecord&) const = default;
};

struct FishAreaRecord {
  std::int16_t InUse = 0;
  std::int16_t AreaX = 0;  // x \ 10 of the cells it covers
  std::int16_t AreaY = 0;  // y \ 10
  std::int16_t Depletion = 0;

  bool operator==(const FishAreaRecord&) const = default;
};

// One volcano, or one lava flow.
struct VolcanoRecord {
  std::int16_t InUse = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Life = 0;  // passes left
  std::array<std::uint8_t, 51> Reserved{};

  bool operator==(const VolcanoRecord&) const = default;
};

extern CheckedTable<StreamRecord> Streams;
extern CheckedTable<FishAreaRecord> FishAreas;
extern CheckedTable<VolcanoRecord> Volcanoes;
extern CheckedTable<VolcanoRecord> LavaFlows;
