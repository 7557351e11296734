/*
 * Checks climbing through the general text interpreter and through the direct call. SetUp starts
 * game time, moves the fake clock on and makes five animation records. It also defines three item
 * kinds: a cave's way up, a cave's way down and a plain barrel. Type clears the world, runs one
 * line as connection 1 and returns what that connection was told. A player moves only when
 * standing on either cave kind, in either direction, and then sees "Warp!". Going down needs the
 * cell below to be dug, or a dug neighbouring cell. Staff members climb anywhere.
 */
#include "commands/up_down.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/misc/animation.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

// Item kinds 7 and 8 get the two cave classes in SetUp, and 9 gets class 0, so 9 is an item that
// is no entrance.
constexpr std::int16_t kCaveUp = 7, kCaveDown = 8, kBarrel = 9;
constexpr int kWarpColour = 11;

class UpDownTest : public ViewTest {
 public:
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    Animations.assign(5, AnimationRecord{});
    world.Definition(kCaveUp).Class = ItemClassCaveUp;
    world.Definition(kCaveDown).Class = ItemClassCaveDown;
    world.Definition(kBarrel).Class = 0;
  }
  void TearDown() override { Animations.clear(); }
  std::vector<Said> Type(const std::string& typed) {
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    return TextsTo(world, 1);
  }
  int Level() const { return PlayerAt(1).Zpos; }

  FakeClock clock;
};

TEST_F(UpDownTest, APlayerClimbsOnlyAtACaveEntranceEitherWay) {
  // The cell under 20,20 on level 1 is dug, so only the item decides whether the player can go
  // down.
  Grass_Map.at(20, 20, 1) = 5;  // dug below
  struct Case {
    const char* what;
    std::int16_t item;  // lying under him, 0 for none
    int from;
    const char* typed;
    int to;
  };
  const Case cases[] = {
      {"on bare ground", 0, 0, "/DOWN", 0},
      {"on a barrel", kBarrel, 0, "/DOWN", 0},
      {"on bare ground below", 0, 1, "/UP", 1},
      {"down at a cave's way up", kCaveUp, 0, "/down", 1},
      {"down at a cave's way down", kCaveDown, 0, "/DOWN", 1},
      {"up at a cave's way down", kCaveDown, 1, "/UP", 0},
      {"up at a cave's way up", kCaveUp, 1, "/up", 0},
  };
  for (const Case& k : cases) {
    // Items and presence are reset for every case, so the previous case's item or standing record
    // does not carry over.
    for (std::int32_t& i : MapItems.Cells()) i = 0;
    Presence_Map.at(20, 20, 0) = Presence_Map.at(20, 20, 1) = 0;
    world.Character(1, 1, 20, 20, k.from, "Climber");
    if (k.item != 0) world.Item(k.item, 20, 20, k.from);
    const std::vector<Said> said = Type(k.typed);
    EXPECT_EQ(Level(), k.to) << k.what;
    EXPECT_EQ(PlayerAt(1).Xpos, 20) << k.what;
    // Only the two cave kinds answer "Warp!", whichever way is typed; every other case must say
    // nothing.
    if (k.item == kCaveUp || k.item == kCaveDown) {
      EXPECT_EQ(said, std::vector<Said>{Told("Warp!", kWarpColour)}) << k.what;
    } else {
      EXPECT_TRUE(said.empty()) << k.what;
    }
  }
}

TEST_F(UpDownTest, SolidRockBelowBlocksTheWayDown) {
  world.Character(1, 1, 20, 20, 0, "Climber");
  world.Item(kCaveUp, 20, 20, 0);
  // Without a dug cell below, the entrance answers "Warp blocked!" and the player stays on level
  // 0.
  EXPECT_EQ(Type("/DOWN"), std::vector<Said>{Told("Warp blocked!", kWarpColour)});
  EXPECT_EQ(Level(), 0);
  // A dug cell next to the spot is taken instead.
  Grass_Map.at(21, 21, 1) = 5;
  EXPECT_EQ(Type("/DOWN"), std::vector<Said>{Told("Warp!", kWarpColour)});
  EXPECT_EQ(Level(), 1);
  // He lands on the dug neighbouring cell, 21,21, not on his own.
  EXPECT_EQ(PlayerAt(1).Xpos, 21);
  EXPECT_EQ(PlayerAt(1).Ypos, 21);
}

TEST_F(UpDownTest, TheStaffClimbsAnywhere) {
  Grass_Map.at(20, 20, 1) = 5;
  for (const bool super : {false, true}) {
    Presence_Map.at(20, 20, 0) = Presence_Map.at(20, 20, 1) = 0;
    PlayerRecord& p = world.Character(1, 1, 20, 20, 0, "Warden");
    // Each pass gives exactly one staff flag, so that each flag on its own lets him climb.
    p.Admin = super ? 0 : -1;
    p.SuperAdmin = super ? -1 : 0;
    world.Clear();
    // Called directly with no item under him, so only his rank allows the move.
    modMisc_Up_Down_Command(1, kClimbDown);
    EXPECT_EQ(Level(), 1) << "off any cave";
    modMisc_Up_Down_Command(1, kClimbUp);
    EXPECT_EQ(Level(), 0);
  }
}

}  // namespace
