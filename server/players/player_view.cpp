// Stub until the view offsets join the player record: every window is the centred one that entering the world sets.
#include "players/player_view.h"

#include "base/error_guard.h"
#include "players/player_record.h"

std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level) {
  try {
    const PlayerRecord& p = PlayerAt(slot);
    const int dx = x - p.Xpos;
    const int dy = y - p.Ypos;
    return (level == p.Zpos && dx >= -7 && dx <= 7 && dy >= -6 && dy <= 6) ? -1 : 0;
  } catch (...) {
    LogErrorLine("Error: modPlayer_In_View");
    return 0;
  }
}
