#include "items/map/ball_game.h"

#include "core/log/stub_trace.h"

// Stand-ins until the ball game is built: the ball stays and bounces straight back unchanged.
void modItem_Kick_Ball(std::int16_t, std::int32_t) { Stub_Trace("modItem_Kick_Ball"); }
std::int16_t modItem_Get_Bounce(std::int16_t& direction, std::int32_t) {
  Stub_Trace("modItem_Get_Bounce");
  return direction;
}
