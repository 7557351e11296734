// The game's random draws: one seedable generator giving values in [0, 1).
// Tests install testkit's scripted source to set exact draws.
// (The check bytes shared with the client use their own documented generator.)
#pragma once

#include <cstdint>

namespace platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Next() = 0;  // in [0, 1)
  virtual void Seed(std::uint64_t seed) = 0;
};

// The built-in generator, xoshiro256**: fast enough for the millions of draws
// a world pass makes, with a period and quality far beyond what game draws
// need. Declared here so that a draw from it is inlined rather than a call
// through the source in use.
class GameRandom final : public RandomSource {
 public:
  GameRandom();

  double Next() override {
    // 53 random bits give every double in [0, 1) on an even grid.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
  }
  void Seed(std::uint64_t seed) override;
  // Where the generator will be after draws more draws, at the cost of a few
  // dozen of them: a part of a pass whose draws' places are known beforehand
  // takes them from a copy moved there.
  void Jump(std::uint64_t draws);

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

namespace detail {
extern GameRandom g_game_random;
extern RandomSource* g_random;  // never null
}  // namespace detail

RandomSource& Random();
// Installs a source (not owned); nullptr goes back to the built-in generator.
void SetRandomSource(RandomSource* source);

// One game draw in [0, 1).
inline double Rnd() {
  RandomSource* const source = detail::g_random;
  return source == &detail::g_game_random ? detail::g_game_random.Next() : source->Next();
}

}  // namespace platform
