#include "platform/random.h"

#include <random>

namespace platform {

GameRandom::GameRandom() { Seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()); }

void GameRandom::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, over the four words of state.
  for (std::uint64_t& word : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

namespace detail {
GameRandom g_game_random;
RandomSource* g_random = &g_game_random;
}  // namespace detail

RandomSource& Random() { return *detail::g_random; }

void SetRandomSource(RandomSource* source) { detail::g_random = source ? source : &detail::g_game_random; }

}  // namespace platform
