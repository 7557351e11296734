/*
 * Turns cell positions into keypad directions and moves a monster's player slot by one cell.
 * modMonster_Move_Dir is the entry point. It asks modMonster_Damaging_Item about the cells, tries
 * the step through modPlayer_Move_Player, then falls back to a ring neighbour and, if asked, to a
 * random direction. Every choice draws from platform::Rnd in call order, which is why tests script
 * the draws.
 */
#include "monsters/monster_moves.h"

#include <array>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/map/step_onto_item.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_way_items.h"
#include "platform/random.h"
#include "players/movement.h"
#include "players/player_record.h"
#include "world/view/player_location_updates.h"

namespace {

// Gives -1, 0 or 1, so the lookup below only sees the direction of each difference.
int Sign(int v) { return (v > 0) - (v < 0); }

// Indexed by the direction 0..9: its neighbours on the keypad ring (0 for
// directions that are no step).
constexpr std::array<std::uint8_t, 10> kTurnFirst = {0, 4, 3, 6, 7, 0, 9, 8, 9, 8};
constexpr std::array<std::uint8_t, 10> kTurnSecond = {0, 2, 1, 2, 1, 0, 3, 4, 7, 6};

// Only MoveDone counts as a step; any other result sends modMonster_Move_Dir on to its next
// fall-back.
bool Try_Step(std::int16_t slot, std::uint8_t d) {
  std::int16_t direction = d;
  return modPlayer_Move_Player(slot, direction) == MoveDone;
}

}  // namespace

std::uint8_t modMonster_Map_Dir(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Rows by the x sign (left, same, right), columns by the y sign (up, same, down).
  static constexpr std::uint8_t kTable[3][3] = {{7, 4, 1}, {8, 0, 2}, {9, 6, 3}};
  // From (10, 10) toward (30, 11) the signs are +1 and +1, giving kTable[2][2] = 3, the same as
  // one cell down-right.
  return kTable[Sign(x2 - x1) + 1][Sign(y2 - y1) + 1];
}

std::uint8_t modMonster_Player_Direction(std::int16_t monster, std::int16_t target, std::int16_t away) {
  return GuardWith(FixedLine("Error_modMonster_Player_Direction"), std::uint8_t{0}, [&]() -> std::uint8_t {
    const PlayerRecord& s = PlayerAt(Monsters.at(monster).PlayerIndex);
    const PlayerRecord& t = PlayerAt(target);
    const std::uint8_t d = modMonster_Map_Dir(s.Xpos, s.Ypos, t.Xpos, t.Ypos);
    // A fault, such as an index out of range, yields 0, which is no step.
    return away != 0 ? DirectionTables.Opposite.at(d) : d;
  });
}

std::uint8_t modMonster_Turn_Direction(std::uint8_t d) {
  // The draw comes before the range check, so every call uses up one number, even for 0, 5 or d of
  // 10 and above.
  const double r = platform::Rnd();
  if (d >= kTurnFirst.size() || kTurnFirst[d] == 0) return d;
  // A draw of exactly 0.5 still picks the first neighbour; for example 6 turns to 9, otherwise to
  // 3.
  return r <= 0.5 ? kTurnFirst[d] : kTurnSecond[d];
}

std::int16_t modMonster_Move_Dir(std::int16_t monster, std::uint8_t d, std::int16_t randomFallback) {
  return GuardWith(FixedLine("Error: modMonster_Move_Dir"), std::int16_t{0}, [&]() -> std::int16_t {
    const std::int16_t s = Monsters.at(monster).PlayerIndex;
    PlayerAt(s);
    if (modMonster_Def(monster).StandStill != 0) return 0;

    // Both questions are always asked: each may break, move or use the item it looks at.
    const bool aheadHurts = modMonster_Damaging_Item(monster, d) != 0;
    const bool hereHurts = modMonster_Damaging_Item(monster, 0) != 0;
    bool moved = false;
    // The direct step is skipped only when its cell hurts and the current one does not; a monster
    // already standing on harm may step onto more.
    if (!(aheadHurts && !hereHurts)) moved = Try_Step(s, d);
    if (!moved) {
      const std::uint8_t t = modMonster_Turn_Direction(d);
      if (modMonster_Damaging_Item(monster, t) == 0) moved = Try_Step(s, t);
    }
    if (!moved && randomFallback != 0) {
      // The value is rounded, so it runs from 1 to 10: a draw of 0.1 gives 1.9, which becomes 2.
      const std::uint8_t r = CByte(platform::Rnd() * 9 + 1);
      if (modMonster_Damaging_Item(monster, r) == 0) moved = Try_Step(s, r);
    }
    if (!moved) {
      // Clearing PathIndex drops the path, so a blocked monster has to find a new one.
      PlayerAt(s).PathIndex = 0;
      return 0;
    }
    // The new position goes out to every connection; only then does the item on the new cell act
    // on the monster.
    modWorld_Send_Player_Update(NoConnection, s);
    modItem_Step_Onto_Item(s, 0);
    return -1;
  });
}
