// The message of the day and the administrators' message of the day: six
// lines of 200 characters each (lines 0..5), kept in motd.dat and
// adminmotd.dat with the world.
#pragma once

#include <array>

#include "base/fixed_text.h"

using MotdText = std::array<FixedText, 6>;

extern MotdText MotdLines;
extern MotdText AdminMotdLines;

// Six lines never set.
MotdText Blank_Motd();
