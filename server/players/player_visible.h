// Whether one being can see another (stealth, death, administrators, teams).
#pragma once

#include <cstdint>

// True when viewer can see target: never a dead one or an administrator; a
// hidden one only with Stealth Vision, or in conquest by his own team.
bool modPlayer_Visible(std::int16_t viewer, std::int16_t target);
