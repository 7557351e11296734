// The world's jail point, set by JAILSET and kept in jail.dat with the world.
#pragma once

#include <array>
#include <cstdint>

struct JailPointRecord {
  std::int16_t JailX = 0;
  std::int16_t JailY = 0;
  std::int16_t JailZ = 0;
  std::array<std::uint8_t, 51> Reserved{};

  bool operator==(const JailPointRecord&) const = default;
};

extern JailPointRecord JailRecord;
