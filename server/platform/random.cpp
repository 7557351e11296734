#include "platform/random.h"

#include <array>
#include <random>
#include <vector>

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

namespace {

// xoshiro's step is linear over the bits of its state: a 256 x 256 matrix
// over GF(2), held as the images of the 256 unit states (four words each).
// Steps[k] is the step taken 2^k times; a jump applies those of the bits of
// its count.
struct Step_Matrix {
  std::array<std::array<std::uint64_t, 4>, 256> column;
  // The image of v: the columns of its set bits, added up (walked by their
  // places, not tested one by one: building the steps at the first jump
  // costs a millisecond then, not tens).
  std::array<std::uint64_t, 4> Apply(const std::array<std::uint64_t, 4>& v) const {
    std::array<std::uint64_t, 4> out{};
    for (std::size_t w = 0; w < 4; ++w) {
      for (std::uint64_t bits = v[w]; bits != 0; bits &= bits - 1) {
        const std::array<std::uint64_t, 4>& c = column[64 * w + static_cast<std::size_t>(__builtin_ctzll(bits))];
        out[0] ^= c[0];
        out[1] ^= c[1];
        out[2] ^= c[2];
        out[3] ^= c[3];
      }
    }
    return out;
  }
};

// Counts up to 2^32 draws in one go (a pass takes a few million); beyond,
// the largest step again.
constexpr int kJumpBits = 32;

const std::vector<Step_Matrix>& Steps() {
  static const std::vector<Step_Matrix> steps = [] {
    std::vector<Step_Matrix> m(kJumpBits);
    for (int j = 0; j < 256; ++j) {
      std::uint64_t s[4] = {};
      s[j / 64] = std::uint64_t{1} << (j % 64);
      // One step of the state, as GameRandom::NextBits takes it.
      const std::uint64_t t = s[1] << 17;
      s[2] ^= s[0];
      s[3] ^= s[1];
      s[1] ^= s[2];
      s[0] ^= s[3];
      s[2] ^= t;
      s[3] = (s[3] << 45) | (s[3] >> 19);
      m[0].column[static_cast<std::size_t>(j)] = {s[0], s[1], s[2], s[3]};
    }
    for (int k = 1; k < kJumpBits; ++k) {
      for (std::size_t j = 0; j < 256; ++j)
        m[static_cast<std::size_t>(k)].column[j] =
            m[static_cast<std::size_t>(k - 1)].Apply(m[static_cast<std::size_t>(k - 1)].column[j]);
    }
    return m;
  }();
  return steps;
}

}  // namespace

void GameRandom::Jump(std::uint64_t draws) {
  const std::vector<Step_Matrix>& steps = Steps();
  std::array<std::uint64_t, 4> v = {s_[0], s_[1], s_[2], s_[3]};
  constexpr std::uint64_t kLargest = std::uint64_t{1} << (kJumpBits - 1);
  for (; draws >> kJumpBits; draws -= kLargest) v = steps[kJumpBits - 1].Apply(v);
  for (int k = 0; k < kJumpBits; ++k) {
    if ((draws >> k) & 1) v = steps[static_cast<std::size_t>(k)].Apply(v);
  }
  for (int w = 0; w < 4; ++w) s_[w] = v[static_cast<std::size_t>(w)];
}

namespace detail {
GameRandom g_game_random;
RandomSource* g_random = &g_game_random;
}  // namespace detail

RandomSource& Random() { return *detail::g_random; }

void SetRandomSource(RandomSource* source) { detail::g_random = source ? source : &detail::g_game_random; }

}  // namespace platform
