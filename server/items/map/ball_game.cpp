/*
 * Plays out one kick of the ball item, one cell at a time. modItem_Kick_Ball rolls the kicker's
 * sports skill, takes a range from the ball definition's Bounce and the kicker's aim mode, and may
 * slice the direction. It then checks each target cell for a goal, a player or an item. A goal
 * ends the kick through Score, which advances the goal's definition and deletes the ball. An item
 * turns the flight through modItem_Get_Bounce, and a goalkeeper who out-rolls the kick stops it.
 * Every move goes through Move_Ball, so viewers drop the ball at its old cell and see it at the
 * new one.
 */
#include "items/map/ball_game.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/soccer_notice.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kAimLow = 1;
constexpr std::int16_t kAimHigh = 2;
constexpr std::int16_t kGoalkeeper = 1;
constexpr std::int16_t kReferee = 2;
constexpr std::int32_t kSoccerColor = 12;

// dx, dy are one step's cell offset; swerveDirection is the keypad direction a swerved step counts
// as when it bounces, and stays 0 for a straight step.
struct Flight {
  int dx = 0, dy = 0;
  std::int16_t swerveDirection = 0;
};

// One cell of flight in keypad direction d; a swerving step goes one more
// cell to the side that m picks.
Flight Step(std::int16_t d, bool swerving, int m) {
  // m is a draw of 0 to 100 that picks the side. For example, d 6 with m 80 steps to (+1, -1) and
  // counts as direction 9.
  const bool wide = m > 50;
  switch (d) {
    case 1: return !swerving ? Flight{-1, 1} : wide ? Flight{-2, 1, 4} : Flight{-1, 2, 2};
    case 2: return !swerving ? Flight{0, 1} : wide ? Flight{-1, 1, 1} : Flight{1, 1, 3};
    case 3: return !swerving ? Flight{1, 1} : wide ? Flight{2, 1, 6} : Flight{1, 2, 2};
    case 4: return !swerving ? Flight{-1, 0} : wide ? Flight{-1, -1, 7} : Flight{-1, 1, 1};
    case 6: return !swerving ? Flight{1, 0} : wide ? Flight{1, -1, 9} : Flight{1, 1, 3};
    case 7: return !swerving ? Flight{-1, -1} : wide ? Flight{-2, -1, 4} : Flight{-1, -2, 8};
    case 8: return !swerving ? Flight{0, -1} : wide ? Flight{-1, -1, 7} : Flight{1, -1, 9};
    case 9: return !swerving ? Flight{1, -1} : wide ? Flight{2, -1, 6} : Flight{1, -2, 8};
    // Direction 5, 0 or any value off the keypad gives no offset, so the ball stays on its cell
    // for every step.
    default: return Flight{0, 0, d};
  }
}

// A mishit kick leaves in a neighbouring direction.
std::int16_t Slice(std::int16_t d, int m) {
  const bool low = m <= 50;
  switch (d) {
    case 1: return low ? 4 : 2;
    case 2: return low ? 3 : 1;
    case 3: return low ? 6 : 2;
    case 4: return low ? 7 : 1;
    case 6: return low ? 9 : 3;
    case 7: return low ? 8 : 4;
    case 8: return low ? 9 : 7;
    case 9: return low ? 8 : 6;
    default: return d;
  }
}

// The experience is granted before the one-in-ten chance (draw above 0.9) that zeroes the roll, so
// a zeroed roll still trains the skill.
std::int16_t Sports_Roll(std::int16_t slot) {
  std::int16_t roll = modPlayer_Skill_Roll(slot, SkillSports);
  modPlayer_Raise_Skill_Exp(slot, SkillSports, 50, 0);
  if (platform::Rnd() > 0.9) roll = 0;
  return roll;
}

void Move_Ball(std::int32_t ball, std::int16_t x, std::int16_t y) {
  const ItemRecord& b = Items.at(ball);
  modItem_Update_Item(ball, b.Xpos, b.Ypos, b.Zpos, 0);
  modItem_Move_Item(ball, x, y, 0);
  modItem_Announce_Item(ball, b.Xpos, b.Ypos, b.Zpos, -1, 0);
}

void Score(std::int16_t kicker, std::int32_t ball, std::int32_t goal) {
  const PlayerRecord& k = PlayerAt(kicker);
  ItemRecord& g = Items.at(goal);
  modMisc_Send_Soccer_Msg(k.Xpos, k.Ypos, k.Zpos,
                          k.Name.Trimmed() + " scored a GOAL!!! in the " + ItemDefOrBlank(g.ItemID).Name.Trimmed());
  // Goals count by item number: the next definition is the next score.
  g.ItemID = Add16(g.ItemID, 1);
  modItem_Announce_Item(goal, g.Xpos, g.Ypos, g.Zpos, -1, 0);
  const ItemRecord& b = Items.at(ball);
  modItem_Update_Item(ball, b.Xpos, b.Ypos, b.Zpos, 0);
  modItem_Del_Item(ball, 0);
}

}  // namespace

void modItem_Kick_Ball(std::int16_t kicker, std::int32_t Ball) {
  Guard("modItem_Kick_Ball", [&] {
    const PlayerRecord& k = PlayerAt(kicker);
    if (k.SoccerRole == kReferee) return;
    const std::int16_t kick = Sports_Roll(kicker);
    const double bounce = ItemDefOrBlank(Items.at(Ball).ItemID).Bounce;
    double range = 0;
    // With Bounce 4, low aim gives 1 to 3, high aim 4 to 8 and a plain kick 1 to 5. With Bounce 0,
    // high aim gives 0 and the other modes give 1.
    if (k.SoccerMode == kAimLow) {
      range = platform::Rnd() * bounce / 2 + 1;
    } else if (k.SoccerMode == kAimHigh) {
      range = bounce + platform::Rnd() * bounce;
    } else {
      range = platform::Rnd() * bounce + 1;
    }
    // The loop runs steps + 1 times: range 1 moves the ball up to two cells and range 0 one cell.
    // A step that hits something is used up without moving the ball.
    const std::int16_t steps = CInt16(range);
    std::int16_t d = k.Direction;
    // The kick is weighed against a draw of 0 to 30, so a roll of 30 or more is never sliced.
    if (platform::Rnd() * 30 > kick) d = Slice(d, CInt16(platform::Rnd() * 100));

    bool swerved = false;
    for (int step = 0; step <= steps; ++step) {
      const ItemRecord& b = Items.at(Ball);
      const std::int16_t bx = b.Xpos, by = b.Ypos, z = b.Zpos;
      bool swerving = false;
      int m = 0;
      // A swerve happens at most once per kick, with a chance of one in four on each step until it
      // does.
      if (!swerved && platform::Rnd() > 0.75) {
        swerving = swerved = true;
        m = CInt16(platform::Rnd() * 100);
      }
      const Flight f = Step(d, swerving, m);
      const std::int16_t tx = Add16(bx, f.dx), ty = Add16(by, f.dy);
      const std::int32_t o = MapItems.at(tx, ty, z);
      // The presence value less one is taken as the player slot; only p > 0 counts as a player
      // below.
      std::int32_t p = Presence_Map.at(tx, ty, z) - 1;
      if (o > 0 && ItemDefOrBlank(Items.at(o).ItemID).Class == ItemClassGoal) {
        Score(kicker, Ball, o);
        return;
      }
      std::int16_t block = 0;
      if (p > 0) {
        if (PlayerAt(p).SoccerRole == kReferee) {
          p = 0;
        } else {
          block = Sports_Roll(static_cast<std::int16_t>(p));
        }
      }
      // A player blocks only by rolling above the kick; an equal roll lets the ball onto his cell.
      if ((p > 0 && kick < block) || o > 0) {
        if (p > 0 && PlayerAt(p).SoccerRole == kGoalkeeper) {
          // A keeper who blocks on a free cell takes the ball onto his cell and is told so. With
          // an item there, the ball stays put. Either way the kick ends.
          if (o == 0) {
            Move_Ball(Ball, tx, ty);
            Send_V_Text(PlayerAt(p).ConnectionIndex, "YOU STOP THE BALL!.", kSoccerColor, 0);
          }
          return;
        }
        // Any other blocking player, even one standing on an item, holds the ball for this step
        // and leaves its direction unchanged.
        if (p > 0) continue;
        std::int16_t from = swerving ? f.swerveDirection : d;
        d = modItem_Get_Bounce(from, o);
        continue;
      }
      Move_Ball(Ball, tx, ty);
    }
  });
}

std::int16_t modItem_Get_Bounce(std::int16_t& direction, std::int32_t Obstacle) {
  const std::int16_t d = direction;
  // On error the incoming direction is returned and direction is left as it was.
  return Guard<std::int16_t>("modItem_Get_Bounce", d, [&]() -> std::int16_t {
    // n, s, w and e mark which of the obstacle's neighbours hold an item. With no obstacle they
    // all stay false, which gives the lone-obstacle choice.
    bool n = false, s = false, w = false, e = false;
    if (Obstacle > 0) {
      const ItemRecord& o = Items.at(Obstacle);
      n = MapItems.at(o.Xpos, o.Ypos - 1, o.Zpos) > 0;
      s = MapItems.at(o.Xpos, o.Ypos + 1, o.Zpos) > 0;
      w = MapItems.at(o.Xpos - 1, o.Ypos, o.Zpos) > 0;
      e = MapItems.at(o.Xpos + 1, o.Ypos, o.Zpos) > 0;
    }
    const int m = CInt16(platform::Rnd() * 100);
    const auto third = [m](std::int16_t a, std::int16_t b, std::int16_t c) { return m <= 33 ? a : m <= 66 ? b : c; };
    const auto half = [m](std::int16_t a, std::int16_t b) { return m <= 50 ? a : b; };
    // Against a corner, a wall along one side, or a lone obstacle.
    const auto diagonal = [&](bool first, bool second, std::int16_t a, std::int16_t b, std::int16_t c,
                              std::int16_t f1, std::int16_t f2, std::int16_t s1, std::int16_t s2) {
      // If both sides or neither are walled, m splits three ways by thirds; if one is walled, it
      // splits two ways by halves. For example, d 1 with only north walled gives 3 for m ≤ 50,
      // else 2.
      if (first == second) return third(a, b, c);
      return first ? half(f1, f2) : half(s1, s2);
    };
    std::int16_t out = d;
    switch (d) {
      case 1: out = diagonal(n, e, 8, 9, 6, 3, 2, 4, 7); break;
      case 3: out = diagonal(n, w, 4, 7, 8, 1, 2, 9, 6); break;
      case 7: out = diagonal(s, e, 2, 3, 6, 8, 9, 1, 4); break;
      case 9: out = diagonal(s, w, 4, 1, 2, 8, 7, 6, 3); break;
      case 2: out = third(8, 9, 7); break;
      case 4: out = third(3, 6, 9); break;
      case 6: out = third(1, 4, 7); break;
      case 8: out = third(1, 2, 3); break;
      default: break;
    }
    direction = out;
    return out;
  });
}
