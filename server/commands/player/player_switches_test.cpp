/*
 * Checks the player switches by typing each command through the full text dispatcher as connection
 * 1 and comparing what that connection was told with the fields left in its PlayerRecord. The
 * on/off switches flip their flag by bit inversion, so 0 and -1 alternate. PROFILE, CPU and the
 * aim words change the record without any reply. A word the switches do not accept falls through
 * to the help text. PORTAL counts as a command only while TRIBUNALRULES is set. The fixture clears
 * the world log before each command and fails on any log line, so an error the dispatcher logs
 * never passes unnoticed.
 */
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
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

// The first line the dispatcher sends back when no command takes the text; the tests use it to
// show that a word was not taken.
constexpr const char* kHelpHead = "Chat Command Help (can use \\ / @ to prefix)";

class PlayerSwitchesTest : public ViewTest {
 public:
  void SetUp() override {
    modWorld_Init_State();  // the calendar another test left may not fit the world-state message
    // Slot 1 on connection 1, at (20, 20) on level 0, is the speaker every test types as.
    world.Character(1, 1, 20, 20, 0, "Kicker");
  }
  // The portal test fills Animations, so it is emptied here to keep later tests from seeing it.
  void TearDown() override { Animations.clear(); }
  PlayerRecord& Me() { return PlayerAt(1); }
  // Types the text through the whole dispatcher; what connection 1 was told.
  std::vector<Said> Type(const std::string& typed) {
    // Only the texts and log lines of this one command are left to compare.
    world.Clear();
    // The dispatcher gets its own copy of the text to work on, so the caller's string is never
    // passed in.
    std::string text = typed;
    modMisc_Text_Command(1, text);
    // Every log line counts as a failure, and the typed text is attached so the step that logged
    // it can be seen.
    for (const std::string& line : world.LogLines()) ADD_FAILURE() << typed << ": " << line;
    return TextsTo(world, 1);
  }
};

// Case does not matter, and the reply alone shows that the text reached the soccer switch and not
// some other command.
TEST_F(PlayerSwitchesTest, IgnoreSoccerTogglesAndIsNotTakenForTheIgnoreList) {
  EXPECT_EQ(Type("/IGNORESOCCER"), std::vector<Said>{Told("You are now ignoring soccer messages", kTextOrange)});
  EXPECT_EQ(Me().IgnoreSoccer, -1);
  EXPECT_EQ(Type("/ignoresoccer"), std::vector<Said>{Told("You are now getting soccer messages", kTextOrange)});
  EXPECT_EQ(Me().IgnoreSoccer, 0);
  // Any other value is inverted bit for bit, and nonzero counts as ignoring.
  Me().IgnoreSoccer = 1;
  EXPECT_EQ(Type("/IGNORESOCCER"), std::vector<Said>{Told("You are now ignoring soccer messages", kTextOrange)});
  // ~1 is -2, which is still nonzero, so the switch reports ignoring rather than moving back to 0.
  EXPECT_EQ(Me().IgnoreSoccer, -2);
}

TEST_F(PlayerSwitchesTest, SecureTradeTurnsTradesOnAndOffAgain) {
  // The steps below depend on this starting value of 0, because the first /SECURETRADE has to turn
  // trades on.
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

// SoccerRole is 0 for normal, 1 for goalie and 2 for referee. Typing the current role's word goes
// back to 0, and the other role's word switches straight across. These replies come in pale blue,
// not orange.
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

TEST_F(PlayerSwitchesTest, EachSwitchTypedTwiceSendsItsTwoLinesInTurn) {
  struct Switch {
    const char* typed;
    // A pointer to member lets one loop check each switch against its own field.
    std::int16_t PlayerRecord::*field;
    const char* on;
    const char* off;
  };
  const Switch switches[] = {
      {"/IGNOREPOSTS", &PlayerRecord::IgnorePosts, "You are now ignoring posts", "You are now getting posts"},
      {"/IgnoreGuildChat", &PlayerRecord::IgnoreGuildChat, "You are now ignoring guild chat",
       "You are now getting guild chat"},
      {"/IGNOREGLOBAL", &PlayerRecord::IgnoreGlobal, "You are now ignoring global chat",
       "You are now getting global chat"},
      {"/ignorenotices", &PlayerRecord::IgnoreNotices, "You are now ignoring player notices",
       "You are now getting player notices"},
      {"/IGNORETELL", &PlayerRecord::IgnoreTell, "You are now ignoring /tell", "You are now getting /tell"},
      {"/ALLOWMAGIC", &PlayerRecord::AllowMagic, "You may now have players cast magic on you.",
       "You have forbidden players from casting magic on you."},
  };
  for (const Switch& k : switches) {
    // Every switch starts at 0, so the first typing always gives the "now ignoring" line.
    EXPECT_EQ(Me().*k.field, 0) << k.typed;
    EXPECT_EQ(Type(k.typed), std::vector<Said>{Told(k.on, kTextOrange)}) << k.typed;
    EXPECT_EQ(Me().*k.field, -1) << k.typed;
    EXPECT_EQ(Type(k.typed), std::vector<Said>{Told(k.off, kTextOrange)}) << k.typed;
    EXPECT_EQ(Me().*k.field, 0) << k.typed;
  }
  // Every switch is its own field: after the round trip nothing else moved.
  EXPECT_EQ(Me().IgnoreSoccer, 0);
  // Neither switch was touched in this test, so each must still hold its starting 0.
  EXPECT_EQ(Me().AcceptSecureTrade, 0);
}

// Of the four pairs of Admin and SuperAdmin flags, only Admin set without SuperAdmin is refused.
// The flag then stays at 0 and the admins line is sent in place of the switch line.
TEST_F(PlayerSwitchesTest, OnlyPlainAdministratorsMayNotIgnoreTells) {
  struct Case {
    std::int16_t admin, super;
    bool switches;
  };
  const Case cases[] = {{-1, 0, false}, {-1, -1, true}, {0, -1, true}, {0, 0, true}};
  for (const Case& k : cases) {
    Me().Admin = k.admin;
    Me().SuperAdmin = k.super;
    // Every case begins from getting tells, so a permitted case always answers with the "now
    // ignoring" line.
    Me().IgnoreTell = 0;
    const std::vector<Said> said = Type("/IGNORETELL");
    if (k.switches) {
      EXPECT_EQ(said, std::vector<Said>{Told("You are now ignoring /tell", kTextOrange)});
      EXPECT_EQ(Me().IgnoreTell, -1);
    } else {
      EXPECT_EQ(said, std::vector<Said>{Told("@ admins are NOT allowed to ignore tells.", kTextOrange)});
      EXPECT_EQ(Me().IgnoreTell, 0);
    }
  }
}

// Profile runs from 0 (standing) to 3 (lying). UP at 0 and DOWN at 3 leave it unchanged, and no
// step sends any reply.
TEST_F(PlayerSwitchesTest, TheStanceMovesOneStepAndStopsAtStandingAndLying) {
  struct Step {
    const char* typed;
    std::int16_t profile;
  } steps[] = {
      {"/PROFILE UP", 0},   {"/PROFILE DOWN", 1}, {"/profile down", 2}, {"/PROFILE DOWN", 3},
      {"/PROFILE DOWN", 3}, {"/PROFILE UP", 2},   {"/PROFILE UP", 1},   {"/PROFILE UP", 0},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(Type(s.typed).empty()) << s.typed;
    EXPECT_EQ(Me().Profile, s.profile) << s.typed;
  }
  // A stance word with anything else after PROFILE is no command.
  const std::vector<Said> other = Type("/PROFILE SIDEWAYS");
  ASSERT_FALSE(other.empty());
  // The help head shows that the whole text went unanswered by the switches.
  EXPECT_EQ(other[0].text, kHelpHead);
}

// The text after "/CPU " is trimmed, upper-cased and cut to 30 characters, then stored padded with
// blanks. In the second case, "AMD RYZEN 9 7950X SIXTEEN CORES HERE" is cut at 30, which ends at
// "CORE". The directory entry under the character's UUID has to match the record.
TEST_F(PlayerSwitchesTest, TheMachineTextIsStoredUpperCasedTrimmedAndCutInRecordAndDirectory) {
  const struct {
    const char* typed;
    std::string stored;
  } cases[] = {
      {"/cpu  my box  ", "MY BOX"},
      {"/CPU AMD Ryzen 9 7950X sixteen cores here", "AMD RYZEN 9 7950X SIXTEEN CORE"},
      {"/CPU ", ""},
  };
  for (const auto& k : cases) {
    EXPECT_TRUE(Type(k.typed).empty()) << k.typed;
    // Raw shows the full fixed field, so the expected value is padded to 30 blanks. For "/CPU "
    // the field is all blanks.
    const std::string padded = k.stored + std::string(30 - k.stored.size(), ' ');
    EXPECT_EQ(Me().CpuText.Raw(), padded) << k.typed;
    // The copy held in the directory is updated together with the one in the record.
    EXPECT_EQ(PlayerDirectory.at(Me().UUID).CpuText.Raw(), padded) << k.typed;
  }
}

TEST_F(PlayerSwitchesTest, CpuAloneEndsInTheErrorLineAndChangesNothing) {
  // The stored text becomes OLD first, so a change made by the failed command would be visible.
  Type("/CPU old");
  world.Clear();
  // The command is typed directly here because Type treats any log line as a failure, and this one
  // is expected to log.
  std::string text = "/CPU";
  modMisc_Text_Command(1, text);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  const std::vector<std::string> log = world.LogLines();
  ASSERT_EQ(log.size(), 1u);
  // The one log line must start with the dispatcher's error prefix; rfind from 0 checks only the
  // start of the line.
  EXPECT_EQ(log[0].rfind("Error: modMisc_Text_Command : ", 0), 0u) << log[0];
  // The failed command leaves the earlier text in place.
  EXPECT_EQ(Me().CpuText.Trimmed(), "OLD");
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
  // Item definition 3 is turned into a trap named Portal. Data1 and Data2 of the placed item are
  // the cell the speaker arrives at, as the checks on Xpos and Ypos below show.
  constexpr std::int16_t kWarpTrap = 3;
  ItemDef& def = world.Definition(kWarpTrap);
  def.Name.Assign("Portal");
  def.Class = ItemClassTrap;
  def.TrapEffect = 3;
  const std::int32_t trap = world.Item(kWarpTrap, 20, 20);
  Items.at(trap).Data1 = 30;
  Items.at(trap).Data2 = 31;
  // The test name covers only a trap marked unapproved, which is the kind set up here.
  Items.at(trap).Unapproved = -1;

  // Without the rule set the word is no command at all.
  const std::vector<Said> off = Type("/PORTAL");
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(off[0].text, kHelpHead);
  // The speaker did not move, so no warp happened.
  EXPECT_EQ(Me().Xpos, 20);

  // The rule set is turned on here, and from then on the word is taken as a command.
  Settings.TRIBUNALRULES = -1;
  bool warped = false;
  // The warp can tell the speaker more than one line, so the loop only searches for the warp line.
  for (const Said& s : Type("/portal")) warped = warped || s.text == "A Portal has warped you!";
  EXPECT_TRUE(warped);
  EXPECT_EQ(Me().Xpos, 30);
  EXPECT_EQ(Me().Ypos, 31);

  // Standing on nothing, the word does nothing.
  EXPECT_TRUE(Type("/PORTAL").empty());
  // The speaker now stands at (30, 31), where there is no trap, so nothing is told and nothing
  // moves.
  EXPECT_EQ(Me().Xpos, 30);
}

}  // namespace
