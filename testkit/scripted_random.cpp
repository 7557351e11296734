#include "testkit/scripted_random.h"

ScriptedRandom::ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) { SetRandomSource(this); }

ScriptedRandom::~ScriptedRandom() { platform::SetRandomSource(nullptr); }

double ScriptedRandom::Next() {
  if (draws_.empty()) return 0.0;
  if (next_ < draws_.size()) return draws_[next_++];
  ++next_;
  return draws_.back();
}
