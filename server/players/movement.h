// One step of a character or a monster on the map.
#pragma once

#include <cstdint>

// Move results.
inline constexpr std::int16_t MoveDone = 0;      // stepped, or no step was asked (5, or no keypad key)
inline constexpr std::int16_t MoveTooSoon = 1;   // the RUN interval since the last step has not passed
inline constexpr std::int16_t MoveRefused = 2;   // the world's move check said no
inline constexpr std::int16_t MoveNoStep = 3;    // dead, away, passed out, frozen, exhausted to death, or held by an item

// Steps the slot in keypad direction 1..9 (y grows downwards). A drunken
// stumble writes the direction it took back into direction. View updates, the
// item stepped onto and the answer are the caller's.
std::int16_t modPlayer_Move_Player(std::int16_t index, std::int16_t& direction);
