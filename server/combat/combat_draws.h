// The draws and roundings the combat rules share: every draw is a
// single-precision value in [0, 1), and fractions round half to even.
#pragma once

#include "base/numbers.h"
#include "platform/random.h"

inline float CombatDraw() { return static_cast<float>(platform::Rnd()); }
