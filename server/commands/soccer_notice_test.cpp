/*
 * Places one character per case around (50, 50), sends a single soccer notice, and checks who was
 * told and what was logged. Each case uses the same number for its slot and its connection, so
 * TextsTo(world, slot) reads that character's texts.
 */
#include "commands/soccer_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

TEST(SoccerNoticeTest, ReachesThoseOnTheLevelWithin42WhoListen) {
  SmallWorld world(120);
  struct Case {
    int x, y, z;
    bool ignoring;
    bool told;
  } cases[] = {
      {50, 50, 0, false, true},   // on the spot
      {92, 50, 0, false, true},   // 42 east
      {93, 50, 0, false, false},  // 43 east
      {8, 8, 0, false, true},     // 42 both ways: the larger difference counts
      {50, 7, 0, false, false},   // 43 north
      {50, 51, 1, false, false},  // underground
      {51, 50, 0, true, false},   // has turned the notices off
  };
  std::int16_t slot = 0;
  for (const Case& c : cases) {
    ++slot;
    // A case's "ignoring" flag sets IgnoreSoccer to -1; otherwise it is 0.
    world.Character(slot, slot, c.x, c.y, c.z).IgnoreSoccer = c.ignoring ? -1 : 0;
  }
  world.Clear();
  modMisc_Send_Soccer_Msg(50, 50, 0, "Ann scored a GOAL!!! in the Net");
  slot = 0;
  for (const Case& c : cases) {
    ++slot;
    const std::vector<Said> said = TextsTo(world, slot);
    if (c.told) {
      // Colour 12 arrives as kTextPaleBlue.
      EXPECT_EQ(said, std::vector<Said>{Told("Ann scored a GOAL!!! in the Net", kTextPaleBlue)}) << slot;
    } else {
      EXPECT_TRUE(said.empty()) << slot;
    }
  }
  // Seven characters, one notice, and exactly one log line.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"SOCCER: Ann scored a GOAL!!! in the Net"});
}

}  // namespace
