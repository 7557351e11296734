// Climbing between the surface and the underground at the same place: for a
// player only on a cave entrance, for the staff anywhere.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kClimbDown = 0;
inline constexpr std::int16_t kClimbUp = 1;

// direction kClimbUp (to level 0) or kClimbDown (to level 1); the warp finds
// an open cell around the spot or says "Warp blocked!".
void modMisc_Up_Down_Command(std::int16_t index, std::int16_t direction);
