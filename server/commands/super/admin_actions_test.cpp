/*
 * Tests /ADMIN with Rook, an ultra administrator on connection 1, acting on the character Old Tom.
 * Each call clears the world before and after, then collects what the caller and the target were
 * told and what was logged. The cases cover name parsing and lookup, the CHAIN toggle, the
 * ultra-only actions, how KILL sends its answers and log line when the target is spared and when
 * it dies, and the fixed error line on overflow. The last test goes through the super interpreter
 * to show the note line it adds after the action's own log line.
 */
#include "commands/super/admin_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/super/super_test_support.h"
#include "protocol/text_colors.h"

using namespace view_test;

namespace {

// Rook, an ultra administrator on connection 1, acts on Old Tom (slot 2,
// connection 2); a rat of the same name as a character stands in slot 3.
class AdminActionsTest : public SuperTest {
 protected:
  void SetUp() override {
    SuperTest::SetUp();
    world.Character(2, 2, 44, 44, 0, "Old Tom");
    // A monster named Rat; "/ADMIN chain rat" must not find it.
    world.Monster(3, 1, 46, 46, 0, "Rat");
    world.Clear();
  }
  PlayerRecord& Tom() { return PlayerAt(2); }
  // What the caller and the target were told, and what was logged, by one /ADMIN text.
  struct Acted {
    std::vector<Said> caller, target;
    std::vector<std::string> log;
  };
  // Clearing afterwards keeps stray sends from one call out of the next test step.
  Acted Admin(const std::string& text) {
    world.Clear();
    modMisc_Admin_Cmd(1, text);
    Acted a{TextsTo(world, 1), TextsTo(world, 2), world.LogLines()};
    world.Clear();
    return a;
  }
  // Builds the expected texts in orange, the colour every answer from Act uses.
  static std::vector<Said> Orange(std::initializer_list<std::string> texts) {
    std::vector<Said> out;
    for (const std::string& t : texts) out.push_back(Told(t, kTextOrange));
    return out;
  }
  // The three lines the usage path sends to the caller in white.
  const std::vector<Said> usage = {Told("Admin commands: /admin <command> <playername>", kTextWhite),
                                   Told("    <command> => { CHAIN }", kTextWhite),
                                   Told("    <command> => { KILL }", kTextWhite)};
};

TEST_F(AdminActionsTest, TheNameMayHoldBlanksAndOnlyAnOnlineCharacterAnswersToIt) {
  struct Case {
    const char* text;
    bool found;
  } cases[] = {
      {"/admin chain old tom", true}, {"/ADMIN CHAIN   Old Tom  ", true},
      {"/ADMIN chain rat", false},    {"/ADMIN", false},
      {"/ADMIN KILL", false},         {"/ADMIN KILL ", false},
      {"/ADMIN CHAIN bob", false},    {"/ADMIN  old tom", false},
  };
  // A character whose name is blank: an empty name part must not find him.
  PlayerAt(4).InUse = -1;
  // This character has a connection and is in use but has a blank name, so only the empty-name
  // check keeps it from being matched.
  PlayerAt(4).ConnectionIndex = 4;
  PlayerAt(4).Name.Assign("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Chained is reset every time, so a missed case shows up as a change from 0.
    Tom().Chained = 0;
    const Acted a = Admin(c.text);
    if (c.found) {
      // A found target gets any answer except the usage lines.
      EXPECT_NE(a.caller, usage);
    } else {
      EXPECT_EQ(a.caller, usage);
      // A name that is not found tells the target nothing and leaves the chain flag unchanged.
      EXPECT_TRUE(a.target.empty());
      EXPECT_EQ(Tom().Chained, 0);
    }
  }
}

TEST_F(AdminActionsTest, ChainTwiceGivesBothPairsOfAnswersAndLeavesTheFlagAsItWas) {
  const Acted on = Admin("/ADMIN CHAIN old tom");
  EXPECT_EQ(on.caller, Orange({"CHAIN successful!"}));
  EXPECT_EQ(on.target, Orange({"You have been CHAINED!"}));
  EXPECT_EQ(on.log, std::vector<std::string>{"ADMIN: Rook CHAINED Old Tom"});
  // The inversion turns 0 into -1.
  EXPECT_EQ(Tom().Chained, -1);
  const Acted off = Admin("/ADMIN CHAIN old tom");
  EXPECT_EQ(off.caller, Orange({"UN-CHAIN successful!"}));
  EXPECT_EQ(off.target, Orange({"You have been UN-CHAINED!"}));
  EXPECT_EQ(off.log, std::vector<std::string>{"ADMIN: Rook UN-CHAINED Old Tom"});
  EXPECT_EQ(Tom().Chained, 0);
}

// The cases run in order on one record, so each builds on the one before: 500 + 10000 = 10500 XP,
// 4 + 1 = 5 skill points, and PK flips on and then back off. HUG is unknown, so it gets no answer
// and no log.
TEST_F(AdminActionsTest, TheUltraActionsAnswerBothAndLog) {
  Tom().Cheater = -1;
  Tom().EarnedExp = 500;
  Tom().SkillPoints = 4;
  struct Case {
    const char* text;
    std::vector<Said> caller, target;
    std::vector<std::string> log;
  } cases[] = {
      {"/ADMIN UNCHEAT old tom",
       Orange({"UNCHEAT successful!"}),
       Orange({"You are no longer a cheat!"}),
       {"ADMIN: Rook UNCHEATed Old Tom"}},
      {"/ADMIN ADDXP old tom",
       Orange({"Old Tom now has 10500 earned XP"}),
       Orange({"You now have 10500 earned XP"}),
       {"ADMIN: Rook ADDXP Old Tom"}},
      {"/ADMIN ADDSP old tom",
       Orange({"Old Tom now has 5 skillpoints"}),
       Orange({"You now have 5 skillpoints"}),
       {"ADMIN: Rook ADDSP Old Tom"}},
      {"/ADMIN PK old tom", Orange({"Old Tom is a now a PK."}), Orange({"You are now a PK."}), {}},
      {"/ADMIN PK old tom", Orange({"Old Tom is a now a non-PK."}), Orange({"You are now a non-PK."}), {}},
      {"/ADMIN HUG old tom", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // PKWait is reset before each case, so the check after a PK case shows that the action set it.
    Tom().PKWait = 0;
    const Acted a = Admin(c.text);
    EXPECT_EQ(a.caller, c.caller);
    // The stats ADDXP sends come as messages, not as texts.
    EXPECT_EQ(a.target, c.target);
    EXPECT_EQ(a.log, c.log);
    if (std::string(c.text).find(" PK ") != std::string::npos) {
      // PK sets PKWait on both flips, not only when turning PK on.
      EXPECT_EQ(Tom().PKWait, 100) << "PK always makes the target wait";
    }
  }
  EXPECT_EQ(Tom().Cheater, 0);
  EXPECT_EQ(Tom().EarnedExp, 10500);
  EXPECT_EQ(Tom().SkillPoints, 5);
  EXPECT_EQ(Tom().PK, 0);
}

TEST_F(AdminActionsTest, ASuperAdministratorWithoutTheUltraFlagMayOnlyChain) {
  // Without the ultra flag none of the five actions answers, logs or changes anything.
  Me().UltraAdmin = 0;
  for (const char* text : {"/ADMIN UNCHEAT old tom", "/ADMIN ADDXP old tom", "/ADMIN ADDSP old tom",
                           "/ADMIN KILL old tom", "/ADMIN PK old tom"}) {
    SCOPED_TRACE(text);
    const Acted a = Admin(text);
    EXPECT_TRUE(a.caller.empty());
    EXPECT_TRUE(a.target.empty());
    EXPECT_TRUE(a.log.empty());
  }
  // Life and PKWait keep their set-up values, which shows KILL and PK never ran.
  EXPECT_EQ(Tom().Life, 10);
  EXPECT_EQ(Tom().PKWait, 0);
  // CHAIN still works for the same caller.
  EXPECT_EQ(Admin("/ADMIN CHAIN old tom").caller, Orange({"CHAIN successful!"}));
}

TEST_F(AdminActionsTest, KillAnswersAndLogsAlsoWhenTheTargetIsSpared) {
  // An administrator target is spared the blow, yet both sides get their answers and the log line
  // is written.
  Tom().Admin = -1;
  const Acted spared = Admin("/ADMIN KILL old tom");
  EXPECT_EQ(spared.caller, Orange({"You KILLed Old Tom!"}));
  EXPECT_EQ(spared.target, Orange({"You are KILLED by Rook!"}));
  EXPECT_EQ(spared.log, std::vector<std::string>{"ADMIN: Rook KILLed Old Tom"});
  EXPECT_EQ(Tom().Life, 10);

  // Nobody is credited with the death, so the waiver of the penalty for a
  // death at another player's hands does not apply.
  Tom().Admin = 0;
  // With full vitae and a vitae penalty set, a drop shows the death penalty was applied even
  // though NOPKPENALTY is on.
  Tom().Vitae = 1.0f;
  Settings.NOPKPENALTY = -1;
  Settings.VITAEPENALTY = 0.05f;
  const Acted killed = Admin("/ADMIN KILL old tom");
  EXPECT_EQ(Tom().Life, 0);
  EXPECT_LT(Tom().Vitae, 1.0f);
  ASSERT_FALSE(killed.target.empty());
  // The world notice of the death comes first, so only the last text each side received is
  // checked.
  EXPECT_EQ(killed.target.back(), Told("You are KILLED by Rook!", kTextOrange));
  ASSERT_FALSE(killed.caller.empty());
  EXPECT_EQ(killed.caller.back(), Told("You KILLed Old Tom!", kTextOrange)) << "after the world notice of the death";
}

TEST_F(AdminActionsTest, AnOverflowLogsTheBareErrorLineAndChangesNothing) {
  // 2147480000 + 10000 is above the int32 maximum of 2147483647, and 32767 + 1 is above the int16
  // maximum.
  Tom().EarnedExp = 2147480000;
  Tom().SkillPoints = 32767;
  for (const char* text : {"/ADMIN ADDXP old tom", "/ADMIN ADDSP old tom"}) {
    SCOPED_TRACE(text);
    const Acted a = Admin(text);
    // Only the fixed error line is logged, with no ADMIN line and no answers.
    EXPECT_EQ(a.log, std::vector<std::string>{"Error_modMisc_Admin_Cmd"});
    EXPECT_TRUE(a.caller.empty());
    EXPECT_TRUE(a.target.empty());
  }
  EXPECT_EQ(Tom().EarnedExp, 2147480000);
  EXPECT_EQ(Tom().SkillPoints, 32767);
}

// The interpreter's row runs the actions and adds its own placed note after them.
TEST_F(AdminActionsTest, TheInterpreterNotesTheTextAfterTheAction) {
  // Super runs the text through the super administrators' interpreter and reports whether a row
  // took it, plus the log.
  const Run r = Super("/ADMIN CHAIN old tom");
  EXPECT_TRUE(r.taken);
  // The action's own log line comes first, then the placed note built from "@@ NOTE: " and the
  // full text.
  EXPECT_EQ(r.log, (std::vector<std::string>{"ADMIN: Rook CHAINED Old Tom",
                                             Placed_Note("@@ NOTE: ", "/ADMIN CHAIN old tom")}));
}

}  // namespace
