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

RandomSource& Random();
// Installs a source (not owned); nullptr goes back to the built-in generator.
void SetRandomSource(RandomSource* source);

// One game draw in [0, 1).
inline double Rnd() { return Random().Next(); }

}  // namespace platform
