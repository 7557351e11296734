// Football on the map: kicking the ball a character steps onto, and where it
// bounces off the items it meets.
#pragma once

#include <cstdint>

// The kicker's kick of map item Ball in the direction of his last step.
void modItem_Kick_Ball(std::int16_t kicker, std::int32_t Ball);
// The keypad direction a ball flying in direction takes after hitting map
// item Obstacle; also written into direction.
std::int16_t modItem_Get_Bounce(std::int16_t& direction, std::int32_t Obstacle);
