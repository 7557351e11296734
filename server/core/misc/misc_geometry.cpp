/*
 * Computes the distance and direction between two cells in 16-bit arithmetic. An error inside
 * either function goes to its guard, which logs and answers 0.
 */
#include "core/misc/misc_geometry.h"

#include <cmath>
#include <cstdlib>

#include "base/error_guard.h"
#include "base/numbers.h"

std::int16_t modMisc_Dist(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  return GuardWith(FixedLine("Error_modMisc_Dist"), std::int16_t{0}, [&] {
    const int dx = std::abs(Sub16(x1, x2));
    const int dy = std::abs(Sub16(y1, y2));
    return CInt16(dx > dy ? dx : dy);
  });
}

std::int16_t modMisc_Get_Angle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  return Guard<std::int16_t>("modMisc_Get_Angle", 0, [&]() -> std::int16_t {
    // Equal x would make the division below divide by zero, so it gives 0 whatever y is.
    if (x1 == x2) return 0;
    // 3.1415 rather than pi: the angles stay the ones the game has always given.
    const std::int16_t a = CInt16(std::atan(static_cast<double>(Sub16(y2, y1)) / Sub16(x2, x1)) * 180.0 / 3.1415);
    // Example: (10,10) to (12,9) gives atan(-1/2) = -26.57 degrees, which CInt16 turns into -27;
    // y2 < y1, so the answer is 27.
    if (x1 < x2) return y2 < y1 ? static_cast<std::int16_t>(std::abs(a)) : Sub16(360, a);
    return Sub16(180, a);
  });
}
