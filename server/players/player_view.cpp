// modPlayer_In_View is a stub until the callers place view windows: every
// window counts as the centred one that entering the world sets.
#include "players/player_view.h"

#include "base/error_guard.h"
#include "players/player_record.h"

std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level) {
  return GuardWith<std::int16_t>(FixedLine("Error: modPlayer_In_View"), 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    const int dx = x - p.Xpos;
    const int dy = y - p.Ypos;
    return (level == p.Zpos && dx >= -7 && dx <= 7 && dy >= -6 && dy <= 6) ? -1 : 0;
  });
}

void modPlayer_View_Change(std::int16_t slot) {
  Guard("modPlayer_View_Change", [&] {
    PlayerRecord& p = PlayerAt(slot);
    const int offset = p.ViewOffset;
    if (offset < 1 || offset > 9) return;
    // Keys 1, 4, 7 look left, 3, 6, 9 right; keys 1, 2, 3 look down (y
    // grows downwards), 7, 8, 9 up. The character stays one cell in from the
    // edge behind him.
    static constexpr std::int16_t kLeft[3] = {-13, -7, -1};
    static constexpr std::int16_t kTop[3] = {-1, -6, -11};
    const int column = (offset - 1) % 3;
    const int row = (offset - 1) / 3;
    p.ViewX1 = kLeft[column];
    p.ViewX2 = static_cast<std::int16_t>(kLeft[column] + 14);
    p.ViewY1 = kTop[row];
    p.ViewY2 = static_cast<std::int16_t>(kTop[row] + 12);
  });
}
