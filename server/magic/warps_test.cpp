/*
 * Checks the warps in a test world with a fake clock and a wall kind kWall that blocks movement.
 * Slot 1 is a character "Jumper" at (20, 20), and animation records 3 and 4 are marked in use so
 * the warp animations can go out. Reset puts the jumper back and removes every wall between cases,
 * Wall fills a square with walls, and At reads a slot's cell. The cases trace the search order,
 * the silent wide search, the animation rule, the parsing of each command, the name matches, the
 * followers and the command tables.
 */
#include "magic/warps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/misc/animation.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/map/map_items.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kWall = 10;

class WarpTest : public ViewTest {
 public:
  WarpTest() : ViewTest(240) {}
  void SetUp() override {
    // The game clock starts and moves on 100 before any warp, so GetTime() - 10 lies after the
    // start.
    GetTime_Start();
    clock.Advance(100);
    world.Definition(kWall).BlockMovement = -1;
    world.Character(1, 1, 20, 20, 0, "Jumper");
    Animations.assign(5, AnimationRecord{});
    // Only these two of the five records are in use, the ids Do_Warp sends for leaving and
    // arriving.
    Animations[3].InUse = Animations[4].InUse = -1;  // arriving, leaving
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    Animations.clear();
  }
  // The jumper back at (20, 20), nothing sent or logged, no walls.
  void Reset() {
    world.Clear();
    // The presence on the jumper's current cell is cleared before it is placed again at (20, 20),
    // so a cell left by an earlier case does not stay occupied.
    Presence_Map.at(PlayerAt(1).Xpos, PlayerAt(1).Ypos, 0) = 0;
    for (std::int32_t& i : MapItems.Cells()) i = 0;
    world.Character(1, 1, 20, 20, 0, "Jumper");
  }
  // How many animations a connection was sent.
  int AnimationsTo(std::int16_t connection) const {
    int n = 0;
    // Messages whose first byte is 70 count as animations.
    for (const auto& m : world.SentTo(connection)) n += m[0] == 70;
    return n;
  }
  // Walls on every cell of the square of radius r around (x, y), the centre included.
  void Wall(int x, int y, int r) {
    // A square of radius r holds (2r + 1)^2 walls: 9 for r = 1, 81 for r = 4.
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) world.Item(kWall, x + dx, y + dy);
  }
  std::pair<int, int> At(std::int16_t slot) const { return {PlayerAt(slot).Xpos, PlayerAt(slot).Ypos}; }

  FakeClock clock;
};

const Said kBlocked = Told("Warp blocked!", 11);
const Said kWarped = Told("Warp!", 11);

TEST_F(WarpTest, AFreeCellIsTakenAsAsked) {
  std::int16_t x = 100, y = 110;
  EXPECT_TRUE(modMagic_Do_Warp(1, x, y, 0, 0, -1, -1, 0));
  EXPECT_EQ(std::make_pair(int{x}, int{y}), std::make_pair(100, 110));
  EXPECT_EQ(At(1), std::make_pair(100, 110));
  EXPECT_EQ(PlayerAt(1).OldXpos, 20);
  EXPECT_DOUBLE_EQ(PlayerAt(1).LastMoveTime, GetTime() - 10);
  EXPECT_EQ(Presence_Map.at(100, 110, 0), 2);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{kWarped});
}

TEST_F(WarpTest, TheNarrowSearchGoesColumnByColumn) {
  struct {
    const char* what;
    std::vector<std::pair<int, int>> walls;
    std::pair<int, int> taken;
  } cases[] = {
      {"the first around", {{100, 100}}, {99, 99}},
      {"then down the column", {{100, 100}, {99, 99}}, {99, 100}},
      {"then the next column", {{100, 100}, {99, 99}, {99, 100}, {99, 101}}, {100, 99}},
  };
  // With the centre walled the first cell of the radius-1 square is (99, 99); with that walled too
  // the search goes down the column to (99, 100); with the whole first column walled it moves to
  // the top of the next, (100, 99).
  for (const auto& c : cases) {
    Reset();
    for (const auto& w : c.walls) world.Item(kWall, w.first, w.second);
    std::int16_t x = 100, y = 100;
    EXPECT_TRUE(modMagic_Do_Warp(1, x, y, 0, 0, -1, -1, 0)) << c.what;
    EXPECT_EQ(std::make_pair(int{x}, int{y}), c.taken) << c.what;
    EXPECT_EQ(At(1), c.taken) << c.what;
  }
}

TEST_F(WarpTest, NineRefusedCellsBlockTheNarrowWarp) {
  // All 9 cells of radius 1 walled: the narrow warp fails, the jumper stays and is told "Warp
  // blocked!".
  Wall(100, 100, 1);
  std::int16_t x = 100, y = 100;
  EXPECT_FALSE(modMagic_Do_Warp(1, x, y, 0, 0, -1, -1, 0));
  EXPECT_EQ(At(1), std::make_pair(20, 20));
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{kBlocked});
}

TEST_F(WarpTest, TheWideSearchReachesFiveAndSaysNothing) {
  // Walling radius 4 (81 cells) leaves the radius-5 square, whose first cell is (95, 95); the wide
  // search tells nothing.
  Wall(100, 100, 4);
  std::int16_t x = 100, y = 100;
  EXPECT_TRUE(modMagic_Do_Warp(1, x, y, 0, -1, -1, -1, 0));
  EXPECT_EQ(std::make_pair(int{x}, int{y}), std::make_pair(95, 95));
  EXPECT_TRUE(TextsTo(world, 1).empty());

  // SetUp runs again to bring the jumper back to (20, 20); the new walls cover radius 5, so even
  // the wide search fails, silently.
  SetUp();
  Wall(150, 150, 5);
  std::int16_t fx = 150, fy = 150;
  EXPECT_FALSE(modMagic_Do_Warp(1, fx, fy, 0, -1, -1, -1, 0));
  EXPECT_EQ(At(1), std::make_pair(20, 20));
  EXPECT_TRUE(TextsTo(world, 1).empty());
}

TEST_F(WarpTest, AnimationsShowExceptForAnAdministrator) {
  // The watcher at (24, 20) sees both ends of a warp from (20, 20) to (26, 20): two animations
  // when shown, none when not asked or for an administrator.
  world.Character(2, 2, 24, 20, 0, "Watcher");
  struct {
    const char* what;
    std::int16_t admin, show;
    int seen;
  } cases[] = {{"shown", 0, -1, 2}, {"not asked", 0, 0, 0}, {"an administrator", -1, -1, 0}};
  for (const auto& c : cases) {
    Reset();
    PlayerAt(1).Admin = c.admin;
    std::int16_t x = 26, y = 20;
    ASSERT_TRUE(modMagic_Do_Warp(1, x, y, 0, 0, c.show, -1, 0)) << c.what;
    EXPECT_EQ(AnimationsTo(2), c.seen) << c.what;
  }
}

TEST_F(WarpTest, TheWarpCommandReadsItsCoordinates) {
  struct {
    std::string text;
    std::pair<int, int> at;
    std::vector<Said> told;
    std::vector<std::string> logged;
  } cases[] = {
      {"/WARP 100,110", {100, 110}, {}, {}},
      {"/WARP 0,110", {20, 20}, {kBlocked}, {}},
      {"/WARP 100110", {20, 20}, {kBlocked}, {}},
      {"/WARP", {20, 20}, {kBlocked}, {}},
      {"/WARP x,110", {20, 20}, {}, {"Error_modMagic_Warp_Player"}},
  };
  // A good pair moves the jumper silently; a zero coordinate, a missing comma or no coordinates
  // get "Warp blocked!"; a non-number logs the guard's fixed line and tells nothing.
  for (const auto& c : cases) {
    Reset();
    modMagic_Warp_Player(1, 1, c.text);
    EXPECT_EQ(At(1), c.at) << c.text;
    EXPECT_EQ(TextsTo(world, 1), c.told) << c.text;
    EXPECT_EQ(world.LogLines(), c.logged) << c.text;
  }
}

TEST_F(WarpTest, WarpToFindsTheDeadAndWarpMeIgnoresThem) {
  // The target is dead at (100, 100): WARPME passes it by and sends nothing at all, while WARPTO
  // finds it and lands the jumper north of it at (100, 99).
  world.Character(2, 2, 100, 100, 0, "Target").Life = 0;
  modMagic_WarpMe_Player(1, 1, "/WARPME target");
  EXPECT_EQ(At(2), std::make_pair(100, 100));
  EXPECT_TRUE(world.sent.empty());

  modMagic_WarpTo_Player(1, 1, "/WARPTO target");
  EXPECT_EQ(At(1), std::make_pair(100, 99)) << "north of the one found";

  // Alive again, the target is brought to (100, 98), north of the jumper's new cell, and the
  // command is logged.
  PlayerAt(2).Life = 10;
  world.Clear();
  modMagic_WarpMe_Player(1, 1, "/WARPME target");
  EXPECT_EQ(At(2), std::make_pair(100, 98)) << "north of the caller";
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{kWarped});
  EXPECT_EQ(TextsTo(world, 2), std::vector<Said>{Told("You have been WARPed!", 11)});
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"WARPMENOTE: Jumper warped Target"});
}

TEST_F(WarpTest, WarpMeXBringsEveryLivingOneOfTheName) {
  world.Monster(5, 3, 50, 50, 0, "Rat");
  world.Monster(6, 3, 60, 60, 0, "Rat");
  world.Monster(7, 3, 70, 70, 0, "Rat").Life = 0;
  // Two draws per rat: 1/3 and 0.9 give offsets 0 and +1, so the first lands on (20, 21); 0.9 and
  // 0.9 put the second on (21, 21). The dead rat at (70, 70) is not moved and takes no draw.
  ScriptedRandom random{1.0 / 3, 0.9, 0.9, 0.9};  // (19, 21), then (21, 21)
  modMagic_WarpMeX_Player(1, 1, "/WARPMEX rat");
  EXPECT_EQ(At(5), std::make_pair(20, 21));
  EXPECT_EQ(At(6), std::make_pair(21, 21));
  EXPECT_EQ(At(7), std::make_pair(70, 70));
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"WARPMEXNOTE: Jumper warped X RAT"});
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{kWarped, kWarped}));
}

TEST_F(WarpTest, FollowersGatherAroundTheirLeader) {
  world.Monster(5, 3, 50, 50);
  world.Monster(6, 3, 60, 60);
  Monsters.Redim(2, false);
  auto follower = [](std::int16_t mode, std::int16_t slot) {
    MonsterRecord r;
    r.Active = -1;
    r.Mode = mode;
    r.Leader = 1;
    r.PlayerIndex = slot;
    return r;
  };
  Monsters.at(1) = follower(MonsterModeFollow, 5);
  Monsters.at(2) = follower(0, 6);  // not following
  modMagic_WarpMe_Followers(1);
  // The leader's own cell is refused, so the narrow search takes the first cell of the ring, (19,
  // 19); the slot in mode 0 stays put.
  EXPECT_EQ(At(5), std::make_pair(19, 19));
  EXPECT_EQ(At(6), std::make_pair(60, 60));
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Followers warped", 6)});
}

TEST_F(WarpTest, TheInterpretersTakeTheWarpRows) {
  PlayerAt(1).Admin = -1;
  // The administrator table runs /WARP, but /WARPMEX is not among its commands.
  EXPECT_TRUE(modMisc_Admin_Text_Command(1, "/WARP 100,110"));
  EXPECT_EQ(At(1), std::make_pair(100, 110));
  EXPECT_FALSE(modMisc_Admin_Text_Command(1, "/WARPMEX rat")) << "no such row for an administrator";
  PlayerAt(1).SuperAdmin = -1;
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/WARPME"));
  // "/WARPME" with no name ends in "Warp blocked!" from the WARP parser, which finds no comma in
  // it.
  EXPECT_EQ(TextsTo(world, 1).back(), kBlocked) << "without its blank WARPME is taken by WARP";
}

}  // namespace
