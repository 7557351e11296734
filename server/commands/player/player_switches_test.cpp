#include "commands/player/player_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

constexpr const char* kHelpHead = "Chat Command Help (can use \\ / @ to prefix)";

class PlayerSwitchesTest : public ViewTest {
 public:
  void SetUp() override {
    modWorld_Init_State();  // the calendar another test left may not fit the world-state message
    world.Character(1, 1, 20, 20, 0, "Kicker");
  }
  void TearDown() override { Animations.clear(); }
  PlayerRecord& Me() { return PlayerAt(1); }
  // Types the text through the whole dispatcher; what connection 1 was told.
  std::vector<Said> Type(const std::string& typed) {
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    for (const std::string& line : world.LogLines()) ADD_FAILURE() << typed << ": " << line;
    return TextsTo(world, 1);
  }
};

TEST_F(PlayerSwitchesTest, IgnoreSoccerTogglesAndIsNotTakenForTheIgnoreList) {
  EXPECT_EQ(Type("/IGNORESOCCER"), std::vector<Said>{Told("You are now ignoring soccer messages", kTextOrange)});
  EXPECT_EQ(Me().IgnoreSoccer, -1);
  EXPECT_EQ(Type("/ignoresoccer"), std::vector<Said>{Told("You are now getting soccer messages", kTextOrange)});
  EXPECT_EQ(Me().IgnoreSoccer, 0);
  // Any other value is inverted bit for bit, and nonzero counts as ignoring.
  Me().IgnoreSoccer = 1;
  EXPECT_EQ(Type("/IGNORESOCCER"), std::vector<Said>{Told("You are now ignoring soccer messages", kTextOrange)});
  EXPECT_EQ(Me().IgnoreSoccer, -2);
}

TEST_F(PlayerSwitchesTest, SecureTradeTurnsTradesOnAndOffAgain) {
  EXPECT_EQ(Me().AcceptSecureTrade, 0) << "a new character refuses trades";
  struct Step {
    const char* typed;
    std::int16_t accepts;
    const char* said;
  } steps[] = {
      {"/SECURETRADE", -1, "You can now do secure trade."},
      {"/securetrade", 0, "You have turned secure trade off."},
      {"/SecureTrade", -1, "You can now do secure trade."},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(Type(s.typed), std::vector<Said>{Told(s.said, kTextOrange)}) << s.typed;
    EXPECT_EQ(Me().AcceptSecureTrade, s.accepts) << s.typed;
  }
}

TEST_F(PlayerSwitchesTest, GoalieAndRefereeSwitchTheRoleInTurn) {
  struct Step {
    const char* typed;
    std::int16_t role;
    const char* said;
  } steps[] = {
      {"/GOALIE", 1, "You are now in soccer goalie mode."},
      {"/GOALIE", 0, "You are now in normal soccer mode."},
      {"/REFEREE", 2, "You are now in soccer referee mode."},
      {"/goalie", 1, "You are now in soccer goalie mode."},  // a referee becomes goalie at once
      {"/REFEREE", 2, "You are now in soccer referee mode."},
      {"/REFEREE", 0, "You are now in normal soccer mode."},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(Type(s.typed), std::vector<Said>{Told(s.said, kTextPaleBlue)}) << s.typed;
    EXPECT_EQ(Me().SoccerRole, s.role) << s.typed;
  }
}

TEST_F(PlayerSwitchesTest, TheAimIsSetSilently) {
  struct Step {
    const char* typed;
    std::int16_t aim;
  } steps[] = {{"/AIMHIGH", AimHigh}, {"/aimlow", AimLow}, {"/AIMMID", AimMid}, {"/AIMLOW", AimLow}};
  for (const Step& s : steps) {
    EXPECT_TRUE(Type(s.typed).empty()) << s.typed;
    EXPECT_EQ(Me().SoccerMode, s.aim) << s.typed;
  }
}

TEST_F(PlayerSwitchesTest, PortalTriesTheUnapprovedWarpUnderTheSpeakerOnlyUnderTribunalRules) {
  Animations.assign(301, AnimationRecord{});  // the warp's pictures go nowhere
  constexpr std::int16_t kWarpTrap = 3;
  ItemDef& def = world.Definition(kWarpTrap);
  def.Name.Assign("Portal");
  def.Class = ItemClassTrap;
  def.TrapEffect = 3;
  const std::int32_t trap = world.Item(kWarpTrap, 20, 20);
  Items.at(trap).Data1 = 30;
  Items.at(trap).Data2 = 31;
  Items.at(trap).Unapproved = -1;

  // Without the rule set the word is no command at all.
  const std::vector<Said> off = Type("/PORTAL");
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(off[0].text, kHelpHead);
  EXPECT_EQ(Me().Xpos, 20);

  Settings.TRIBUNALRULES = -1;
  bool warped = false;
  for (const Said& s : Type("/portal")) warped = warped || s.text == "A Portal has warped you!";
  EXPECT_TRUE(warped);
  EXPECT_EQ(Me().Xpos, 30);
  EXPECT_EQ(Me().Ypos, 31);

  // Standing on nothing, the word does nothing.
  EXPECT_TRUE(Type("/PORTAL").empty());
  EXPECT_EQ(Me().Xpos, 30);
}

}  // namespace
