// The player keywords that act on the speaker's own body: STEALTH hides him,
// WALK shows him again, SUICIDE ends his life.
#pragma once

#include <cstdint>

// Silent unless it rolls: not for the dead, nor while sneaking already, nor
// within the pause after being spotted, nor in an equalized zone (the staff
// excepted).
void Player_Stealth_Command(std::int16_t index);
// Always shows the speaker again.
void Player_Walk_Command(std::int16_t index);
// Two per stay in the world; the world hears of each one that kills.
void Player_Suicide_Command(std::int16_t index);
