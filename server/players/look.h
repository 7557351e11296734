// Looking at another character or a monster: the looker's ASSESS against the
// target's DECEPTION decides how much the answer shows; both learn from it.
// A monster greets the looker, and a trader opens its trade.
#pragma once

#include <cstdint>

// The look of connection index at the Player slot target, at most one a
// second (administrators are not held back), answered with clsPktPlayerInfo2.
void modPlayer_Look(std::int16_t index, std::int16_t target);
