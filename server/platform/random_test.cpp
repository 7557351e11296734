#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A jump must leave the generator exactly where that many draws leave it:
// passes take draws from copies moved ahead, in place of the shared one.
TEST(GameRandomTest, AJumpLandsWhereAsManyDrawsLand) {
  for (const std::uint64_t draws : {0ull, 1ull, 2ull, 63ull, 64ull, 1000ull, 123457ull, 4000001ull}) {
    platform::GameRandom drawn;
    drawn.Seed(20261214);
    platform::GameRandom jumped = drawn;
    for (std::uint64_t i = 0; i < draws; ++i) drawn.Next();
    jumped.Jump(draws);
    for (int k = 0; k < 4; ++k) ASSERT_EQ(jumped.Next(), drawn.Next()) << draws << " draws, then draw " << k;
  }
}

TEST(GameRandomTest, JumpsAddUp) {
  platform::GameRandom once;
  once.Seed(7);
  platform::GameRandom twice = once;
  once.Jump((std::uint64_t{1} << 41) + 12345);
  twice.Jump(std::uint64_t{1} << 40);
  twice.Jump((std::uint64_t{1} << 40) + 12345);
  EXPECT_EQ(once.Next(), twice.Next());
}

}  // namespace
