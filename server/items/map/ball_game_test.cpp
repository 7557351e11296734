#include "items/map/ball_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kBall = 3;
constexpr std::int16_t kGoal = 4;
constexpr std::int16_t kGoalAfter = 5;
constexpr std::int16_t kRock = 6;
constexpr std::int16_t kKicker = 1;

struct Cell {
  int x, y;
};

class BallGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemDef& ball = world.Definition(kBall);
    ball.Class = ItemClassBall;
    ItemDef& goal = world.Definition(kGoal);
    goal.Class = ItemClassGoal;
    goal.Name.Assign("North Net");
    world.Definition(kGoalAfter).Class = ItemClassGoal;
    world.Definition(kRock);
    // A sports roll is the skill value plus up to 100 by its draw.
    Settings.SKILLROLLTYPE = 0;
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 100;
  }
  // The kicker on the ball at (x, y), his last step d.
  std::int32_t Kickoff(int x, int y, std::int16_t d, std::int16_t bounce = 0, std::int16_t mode = 0) {
    ItemDefs.at(kBall).Bounce = static_cast<std::uint8_t>(bounce);
    PlayerRecord& k = world.Character(kKicker, kKicker, x, y, 0, "Striker");
    k.Direction = static_cast<std::uint8_t>(d);
    k.SoccerMode = mode;
    return world.Item(kBall, x, y);
  }
  static Cell At(std::int32_t ball) { return {Items.at(ball).Xpos, Items.at(ball).Ypos}; }
  std::string TextsTo(std::int16_t connection) const {
    std::string all;
    for (const auto& bytes : world.SentTo(connection)) all.append(bytes.begin(), bytes.end());
    return all;
  }
  SmallWorld world;
};

TEST_F(BallGameTest, ARefereeDoesNotKick) {
  const std::int32_t ball = Kickoff(10, 10, 6, 4);
  PlayerAt(kKicker).SoccerRole = 2;
  ScriptedRandom draws;
  modItem_Kick_Ball(kKicker, ball);
  EXPECT_EQ(At(ball).x, 10);
  EXPECT_EQ(draws.Used(), 0u);  // no roll, so no experience either
}

TEST_F(BallGameTest, RangeFollowsBounceAndAimAndDirectionFiveStaysPut) {
  struct Case {
    std::int16_t d, bounce, mode;
    int x;
  } cases[] = {
      {6, 0, 0, 12},  // range 1: two steps
      {6, 0, 2, 11},  // aim high: range 0, one step
      {6, 4, 2, 15},  // aim high: range 4, five steps
      {5, 4, 2, 10},
      {0, 4, 2, 10},
  };
  int y = 4;
  for (const Case& c : cases) {
    y += 4;  // each kick on a row of its own
    const std::int32_t ball = Kickoff(10, y, c.d, c.bounce, c.mode);
    ScriptedRandom draws{0.0};  // no miss, no slice, no swerve
    modItem_Kick_Ball(kKicker, ball);
    EXPECT_EQ(At(ball).x, c.x) << c.d << " " << c.bounce << " " << c.mode;
    EXPECT_EQ(At(ball).y, y);
  }
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(BallGameTest, AWeakKickIsSlicedToANeighbourDirection) {
  struct Case {
    std::int16_t d;
    double m;
    Cell step;  // of the sliced direction
  } cases[] = {
      {1, 0.5, {-1, 0}},  {1, 0.51, {0, 1}},  {2, 0.5, {1, 1}},   {2, 0.51, {-1, 1}},
      {3, 0.5, {1, 0}},   {3, 0.51, {0, 1}},  {4, 0.5, {-1, -1}}, {4, 0.51, {-1, 1}},
      {6, 0.5, {1, -1}},  {6, 0.51, {1, 1}},  {7, 0.5, {0, -1}},  {7, 0.51, {-1, 0}},
      {8, 0.5, {1, -1}},  {8, 0.51, {-1, -1}}, {9, 0.5, {0, -1}}, {9, 0.51, {1, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A 4 by 4 grid of kick-off spots, far enough apart not to meet.
    const int x = 6 + 8 * (i % 4), y = 6 + 8 * (i / 4);
    ++i;
    const std::int32_t ball = Kickoff(x, y, c.d);
    // roll 0, no miss, range 1, slice (15 > 0) by m, then no swerve.
    ScriptedRandom draws{0.0, 0.0, 0.0, 0.5, c.m, 0.0};
    modItem_Kick_Ball(kKicker, ball);
    EXPECT_EQ(At(ball).x, x + 2 * c.step.x) << c.d << " m " << c.m;
    EXPECT_EQ(At(ball).y, y + 2 * c.step.y) << c.d << " m " << c.m;
  }
}

TEST_F(BallGameTest, AKickSwervesOnceAtMost) {
  const std::int32_t ball = Kickoff(10, 10, 6, 4, 2);
  // No slice; the first step swerves north-east, every later draw would too.
  ScriptedRandom draws{0.0, 0.0, 0.0, 0.0, 0.8, 0.6, 0.8};
  modItem_Kick_Ball(kKicker, ball);
  EXPECT_EQ(At(ball).x, 15);
  EXPECT_EQ(At(ball).y, 9);
}

TEST_F(BallGameTest, TheGoalkeeperCatchesOnlyWhatHeBlocksOnAFreeCell) {
  struct Case {
    const char* name;
    double block;  // the draw of the keeper's roll: 0.5 beats a kick of 0
    bool itemThere;
    int ballX;
    bool told;
  } cases[] = {
      {"blocks", 0.5, false, 12, true},
      {"fails: the ball goes onto his cell", 0.0, false, 12, false},
      {"an item beside him: the ball stops short", 0.5, true, 11, false},
  };
  int y = 6;
  for (const Case& c : cases) {
    y += 6;
    const std::int32_t ball = Kickoff(10, y, 6);
    PlayerRecord& keeper = world.Character(2, 2, 12, y, 0, "Keeper");
    keeper.SoccerRole = 1;
    if (c.itemThere) world.Item(kRock, 12, y);
    world.Clear();
    // kick 0, range 1, no slice, no swerve; then the keeper's roll.
    ScriptedRandom draws{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, c.block, 0.0};
    modItem_Kick_Ball(kKicker, ball);
    EXPECT_EQ(At(ball).x, c.ballX) << c.name;
    EXPECT_EQ(TextsTo(2).find("YOU STOP THE BALL!.") != std::string::npos, c.told) << c.name;
  }
}

TEST_F(BallGameTest, AGoalCountsUpTheGoalAndTakesTheBall) {
  const std::int32_t ball = Kickoff(10, 10, 6);
  const std::int32_t goal = world.Item(kGoal, 11, 10);
  ScriptedRandom draws{0.0};
  modItem_Kick_Ball(kKicker, ball);
  EXPECT_EQ(Items.at(goal).ItemID, kGoalAfter);
  EXPECT_EQ(Items.at(ball).ItemID, 0);
  EXPECT_EQ(MapItems.at(10, 10, 0), 0);
  const auto lines = world.LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("SOCCER: Striker scored a GOAL!!! in the North Net"), std::string::npos) << lines.back();
  EXPECT_NE(TextsTo(kKicker).find("scored a GOAL!!!"), std::string::npos);
}

TEST_F(BallGameTest, ADiagonalAgainstAWallIsReflected) {
  // Obstacle at (10, 10) with an item north of it only.
  const std::int32_t obstacle = world.Item(kRock, 10, 10);
  world.Item(kRock, 10, 9);
  struct Case {
    double r;
    std::int16_t out;
  } cases[] = {{0.0, 3}, {0.5, 3}, {0.504, 3}, {0.51, 2}, {0.99999, 2}};
  for (const Case& c : cases) {
    ScriptedRandom draws{c.r};
    std::int16_t d = 1;
    EXPECT_EQ(modItem_Get_Bounce(d, obstacle), c.out) << c.r;
    EXPECT_EQ(d, c.out);
  }
  world.Item(kRock, 11, 10);  // and east: a corner
  for (const Case& c : {Case{0.33, 8}, Case{0.34, 9}, Case{0.67, 6}}) {
    ScriptedRandom draws{c.r};
    std::int16_t d = 1;
    EXPECT_EQ(modItem_Get_Bounce(d, obstacle), c.out) << c.r;
  }
}

}  // namespace
