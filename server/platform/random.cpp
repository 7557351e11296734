#include "platform/random.h"

#include <random>

namespace platform {

namespace {

// xoshiro256**: fast enough for the millions of draws a world pass makes,
// with a period and quality far beyond what game draws need.
class GameRandom final : public RandomSource {
 public:
  GameRandom() { Seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()); }

  double Next() override {
    // 53 random bits give every double in [0, 1) on an even grid.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
  }

  void Seed(std::uint64_t seed) override {
    // splitmix64 spreads any seed, 0 included, over the four words of state.
    for (std::uint64_t& word : s_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t NextBits() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  std::uint64_t s_[4] = {};
};

GameRandom g_game_random;
RandomSource* g_random = &g_game_random;

}  // namespace

RandomSource& Random() { return *g_random; }

void SetRandomSource(RandomSource* source) { g_random = source ? source : &g_game_random; }

}  // namespace platform
