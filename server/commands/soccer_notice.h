// The goal notices of the ball game, for the players near the scorer.
#pragma once

#include <cstdint>
#include <string>

// text, colour 12, to every character in the world on level within 42 cells
// of (x, y) who has not turned soccer notices off; logged as "SOCCER: " + text.
void modMisc_Send_Soccer_Msg(std::int16_t x, std::int16_t y, std::int16_t level, const std::string& text);
