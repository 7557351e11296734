// What a definition is worth: its ratings, difficulty, level, experience and
// deception worked out from what monster.ini gives it, and the list of all
// definitions the operator reads, "monster.csv".
#pragma once

#include <cstdint>

inline constexpr const char* kMonsterListFile = "monster.csv";

// Rates the active definition n in place. A value that overflows its width
// stops the rating there; what was already written stays.
void modMonster_Calc_Level(std::int16_t n);
// Rewrites "monster.csv" with one line per active definition from 1 up.
void modMonster_Export_CSV();
