// A random source that returns the draws a test scripted, in order; when the
// script runs out it repeats its last value (0 when nothing was scripted).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/random.h"

class ScriptedRandom final : public platform::RandomSource {
 public:
  ScriptedRandom(std::initializer_list<double> draws = {});  // installs itself
  ~ScriptedRandom() override;
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  double Next() override;
  void Seed(std::uint64_t) override {}

  void Push(double draw) { draws_.push_back(draw); }
  std::size_t Used() const { return next_; }

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};
