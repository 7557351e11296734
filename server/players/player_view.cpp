#include "players/player_view.h"

#include "base/error_guard.h"
#include "players/player_record.h"

namespace {

// The cell lies on the character's level inside the window his ViewOffset placed.
bool Sees(const PlayerRecord& p, int x, int y, int level) {
  return level == p.Zpos && x >= p.Xpos + p.ViewX1 && x <= p.Xpos + p.ViewX2 && y >= p.Ypos + p.ViewY1 &&
         y <= p.Ypos + p.ViewY2;
}

}  // namespace

std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level) {
  return GuardWith<std::int16_t>(FixedLine("Error: modPlayer_In_View"), 0, [&]() -> std::int16_t {
    return Sees(PlayerAt(slot), x, y, level) ? -1 : 0;
  });
}

std::int16_t modPlayer_World_To_Local(std::int16_t slot, int x, int y, std::int16_t level, std::int16_t& localX,
                                      std::int16_t& localY) {
  localX = localY = -99;
  return GuardWith<std::int16_t>(FixedLine("Error: modPlayer_World_To_Local"), 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    if (!Sees(p, x, y, level)) return 0;
    localX = static_cast<std::int16_t>(x - (p.Xpos + p.ViewX1));
    localY = static_cast<std::int16_t>(y - (p.Ypos + p.ViewY1));
    return -1;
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
