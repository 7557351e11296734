// What one upkeep pass shares with its steps: the pass's own values and the
// change flags of the slot being processed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

struct UpkeepPass {
  float Multi = 1.0f;     // elapsed-time factor, at least 1: scales regeneration and the passed-out countdown
  bool SlowPass = false;  // every 10th pass: the needs step
  bool EvenPass = false;  // every 2nd pass: the slow countdowns
  float Now = 0;          // the seconds clock at the pass's start; the idle boot compares with it
  float PassStart = 0;
  std::int16_t Stage = 0;  // the step being run, named by the error line

  // Per slot, reset before each processed slot.
  std::int16_t LifeAtStart = 0;
  std::int16_t StaminaAtStart = 0;
  bool LifeChanged = false;
  bool StaminaChanged = false;
  bool ManaChanged = false;
};

// A 16-bit field less n, reckoned wide and held at the field's range, so a
// stored extreme never stops a slot's upkeep.
inline std::int16_t Less16(std::int16_t value, std::int32_t n) {
  const std::int32_t v = static_cast<std::int32_t>(value) - n;
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}
