#include "world/terrain/tile_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Lengths below, at and across the eight cells taken at a time; pending tiles
// below 1 (none, or a negative left by a failed update) never replace a shown one.
TEST(ShowPendingTiles, OnlyTilesAboveZeroReplaceTheShownOnes) {
  for (const std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 21u}) {
    SCOPED_TRACE(length);
    std::vector<std::int16_t> pending(length), shown(length + 3), expected;
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<std::int16_t>(500 + i);
    for (std::size_t i = 0; i < length; ++i) {
      static constexpr std::int16_t kValues[] = {0, 1, -1, 32767, -32768, 250};
      pending[i] = kValues[(i * 5) % 6];
    }
    expected = shown;
    for (std::size_t i = 0; i < length; ++i) {
      if (pending[i] > 0) expected[i] = pending[i];
    }
    Show_Pending_Tiles(pending, shown);
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
