#include "players/player_requests.h"

#include "core/log/stub_trace.h"
#include "players/player_record.h"
#include "world/moves/move_check.h"

void modPlayer_Look(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Look"); }

std::int16_t modPlayer_Move_Player(std::int16_t slot, std::int16_t direction) {
  Stub_Trace("modPlayer_Move_Player");
  PlayerRecord& p = PlayerAt(slot);
  const int dx = (direction == 1 || direction == 4 || direction == 7) ? -1
                 : (direction == 3 || direction == 6 || direction == 9) ? 1
                                                                        : 0;
  const int dy = direction >= 1 && direction <= 3 ? 1 : direction >= 7 && direction <= 9 ? -1 : 0;
  const auto x = static_cast<std::int16_t>(p.Xpos + dx);
  const auto y = static_cast<std::int16_t>(p.Ypos + dy);
  if (modWorld_Move_Player(slot, p.Xpos, p.Ypos, p.Zpos, x, y, p.Zpos, 0) == 0) return 1;
  p.OldXpos = p.Xpos;
  p.OldYpos = p.Ypos;
  p.OldZpos = p.Zpos;
  p.Xpos = x;
  p.Ypos = y;
  return 0;
}
