/*
 * Checks the deity karma charge, the DEITY toggle, KARMA by name and GAWD binding against
 * ModerationTest. Rook, on connection 1, types the commands, and Bob sits in slot 2. Most tests
 * run a table of cases through the same steps and compare the result, the karma left, the stats
 * sent and the replies. Flags are set to -1 for on and 0 for off, because the code only compares
 * them with 0.
 */
#include "moderation/deity_karma.h"

#include <gtest/gtest.h>

#include "moderation/karma.h"
#include "moderation/moderation_test_fixture.h"
#include "players/store/player_store.h"

namespace {

using Lines = std::vector<std::string>;

// Rook, a super administrator, and Bob, a player on connection 2 in slot 2.
class DeityTest : public ModerationTest {
 protected:
  void SetUp() override {
    ModerationTest::SetUp();
    // Level 7 keeps Bob under 100, so DEITY clears his stats only in a test that raises his level.
    Player(2, 2, "Bob").Level = 7;
  }
  PlayerRecord& Bob() { return PlayerAt(2); }
};

TEST_F(DeityTest, OnlyADeityUnderDeityRulesPaysKarma) {
  const struct {
    bool deity, rules;
    std::int32_t karma;
    bool allowed;
    std::int32_t after;
    Lines said;
  } cases[] = {
      {true, false, 0, true, 0, {}},
      {false, true, 0, true, 0, {}},
      {true, true, 19, false, 19, {"This action costs 20 Karma!"}},
      {true, true, 20, true, 0, {}},
      {true, true, 25, true, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deity << c.rules << " " << c.karma);
    Bob().Deity = c.deity ? -1 : 0;
    Bob().Karma = c.karma;
    Settings.DEITYRULES = c.rules ? -1 : 0;
    world.Clear();
    EXPECT_EQ(modMisc_Deity_Karma_Use(2, 20), c.allowed);
    // A stats send follows only a payment, so exactly one is expected when karma changed. With 25
    // karma Bob pays 20 and keeps 5, which gives one send; with 19 he is refused and nothing is
    // sent.
    EXPECT_EQ(Stats_To(2), c.karma != c.after ? 1 : 0) << "a payment is shown at once";
    const Outcome o = Take();
    EXPECT_EQ(Bob().Karma, c.after);
    EXPECT_EQ(o.To(2), c.said);
    EXPECT_TRUE(o.log.empty());
  }
  // A connection without a character runs nothing.
  EXPECT_FALSE(modMisc_Deity_Karma_Use(9, 1));
}

TEST_F(DeityTest, DeityTogglesAndStartsAHighCharacterOver) {
  Bob().Level = 100;
  Bob().Skill.at(2).Raised = 40;
  // Text_Rest(text, 7) leaves "bob, 3", and the name is uppercased to BOB. The comma makes the
  // number 3 readable, and Level 100 sends Bob through modMisc_Clear_Stats, which is why he also
  // hears "Stats Cleared!".
  Outcome o = Do([] { modMisc_Deity(1, "/DEITY bob, 3"); });
  EXPECT_EQ(Bob().Deity, -1);
  EXPECT_EQ(Bob().Gawd, 3);
  EXPECT_EQ(Bob().Level, 1);
  EXPECT_EQ(Bob().Skill.at(2).Raised, 0);
  EXPECT_EQ(o.To(1), Lines{"Deity= True : Gawd=3"});
  EXPECT_EQ(o.To(2), (Lines{"Deity = True", "Stats Cleared!"}));

  Bob().EarnedExp = 500;
  // The same command toggles the flag off and zeroes Gawd. Level is 1 now, so the clear is skipped
  // and EarnedExp survives.
  o = Do([] { modMisc_Deity(1, "/DEITY bob, 3"); });
  EXPECT_EQ(Bob().Deity, 0);
  EXPECT_EQ(Bob().Gawd, 0);
  EXPECT_EQ(Bob().EarnedExp, 500) << "now level 1: nothing cleared";
  EXPECT_EQ(o.To(1), Lines{"Deity= False : Gawd=0"});
  EXPECT_EQ(o.To(2), Lines{"Deity = False"});

  // Without a comma, Deity_Number returns 0 without parsing, so the flag turns on while Gawd stays
  // 0.
  o = Do([] { modMisc_Deity(1, "/DEITY Bob"); });
  EXPECT_EQ(Bob().Deity, -1);
  EXPECT_EQ(Bob().Gawd, 0) << "no number given";
  EXPECT_EQ(o.To(1), Lines{"Deity= True : Gawd=0"});

  EXPECT_EQ(Do([] { modMisc_Deity(1, "/DEITY nobody,2"); }).To(1), Lines{"Player not found: NOBODY"});
  // "two" fails to parse before the lookup and the toggle run, so Guard_With_Usage answers with
  // the usage line and logs one Error_ line.
  o = Do([] { modMisc_Deity(1, "/DEITY bob, two"); });
  EXPECT_EQ(Bob().Deity, -1) << "the number is read before anything changes";
  EXPECT_EQ(o.To(1), Lines{"Error... Usage: /deity <player>[, <gawd>]"});
  ASSERT_EQ(o.log.size(), 1u);
  EXPECT_EQ(o.log[0].rfind("Error_modMisc_Deity : ", 0), 0u);
}

// Only Rook is an administrator. When Bob types "/KARMA rook, 50", he sees his own 4. In the
// table, 7 - 10 gives -3, and 40000 does not fit in 16 bits, which ends in the usage reply.
TEST_F(DeityTest, KarmaByNameIsForAdministratorsAndNeverForDeities) {
  Me().Karma = 12;
  Bob().Karma = 4;
  Player(3, 3, "Cleo").Deity = -1;
  const struct {
    std::int16_t by;
    const char* text;
    std::int32_t bob;  // Bob's karma after
    Lines said;        // to the one who typed
  } cases[] = {
      {1, "/KARMA", 4, {"Karma = 12"}},
      {2, "/KARMA rook, 50", 4, {"Karma = 4"}},
      {1, "/KARMA bob", 4, {"Karma = 4"}},
      {1, "/KARMA bob, 3", 7, {"Karma = 7"}},
      {1, "/KARMA bob,-10", -3, {"Karma = -3"}},
      {1, "/KARMA cleo", -3, {"Cannot give deity Karma!!!"}},
      {1, "/KARMA cleo, 5", -3, {"Cannot give deity Karma!!!"}},
      {1, "/KARMA nobody, 5", -3, {"Player not found : NOBODY"}},
      {1, "/KARMA bob, 40000", -3, {"Error... Usage: /karma[ <player>[, <amount>]]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const std::int16_t by = c.by;
    const Outcome o = Do([&] { modMisc_Karma(by, text); });
    EXPECT_EQ(Bob().Karma, c.bob);
    EXPECT_EQ(o.To(by), c.said);
  }
  // -3 + 2 = -1. The caller's name goes into the KARMANOTE line.
  const Outcome o = Do([] { modMisc_Karma(1, "/KARMA bob, 2"); });
  EXPECT_EQ(o.log, Lines{"KARMANOTE :: @@Rook changed Bob :: by 2 to -1"});
  EXPECT_EQ(o.To(2), Lines{"Your karma is now -1"});
  // Cleo is a deity, so both attempts on her were refused and her karma never moved.
  EXPECT_EQ(PlayerAt(3).Karma, 0);
}

TEST_F(DeityTest, GawdBindsAndOnlyTheGawdOrATopAdministratorReleases) {
  // Far is a stored character with uuid 60, the key that modPlayer_Get_Record reads below.
  Stored(60, "Far", 2);
  const Lines none = {"far has no gawd."};
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD far"); }).To(1), none);
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD far, 4"); }).To(1), Lines{"far gawd is 4"});
  PlayerRecord stored;
  ASSERT_TRUE(modPlayer_Get_Record(60, stored));
  EXPECT_EQ(stored.Gawd, 4) << "written to player.dat at once";
  // The name is not uppercased here, so the reply echoes the case as typed.
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD FAR"); }).To(1), Lines{"FAR gawd is 4"});

  // Rook is a deity of another number and no top administrator.
  Me().Gawd = 5;
  Me().UltraAdmin = 0;
  // A nonzero number on a bound player is a release attempt. Rook's Gawd 5 differs from Far's 4,
  // and without UltraAdmin he is refused.
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD far, 1"); }).To(1), Lines{"Only their gawd can release them!"});
  ASSERT_TRUE(modPlayer_Get_Record(60, stored));
  EXPECT_EQ(stored.Gawd, 4);

  Me().Gawd = 4;
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD far, 9"); }).To(1), none) << "any number releases";
  ASSERT_TRUE(modPlayer_Get_Record(60, stored));
  EXPECT_EQ(stored.Gawd, 0);

  Me().Gawd = 5;
  // UltraAdmin lets a gawd of another number release.
  Me().UltraAdmin = -1;
  Bob().Gawd = 4;
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD Bob, 1"); }).To(1), Lines{"Bob has no gawd."});
  EXPECT_EQ(Bob().Gawd, 0) << "an online character is changed in his slot";

  // Unlike DEITY and KARMA, the not-found reply keeps the name as typed.
  EXPECT_EQ(Do([] { modMisc_Gawd(1, "/GAWD nobody"); }).To(1), Lines{"Player not found : nobody"});
}

}  // namespace
