/*
 * These tests run the grant commands from connection 1 against one character on connection 2 and
 * compare three things: the fields changed on his record, the texts sent to each connection, and
 * the log lines. Several tables run their cases in order against the same record, so a refused
 * case is expected to leave whatever the case before it set. Failures are checked from both sides:
 * quiet returns send and log nothing, and raised errors log one line prefixed with the procedure's
 * name.
 */
#include "moderation/character_grants.h"

#include <gtest/gtest.h>

#include <limits>

#include "moderation/moderation_test_fixture.h"
#include "players/attributes.h"
#include "players/skills/skill_values.h"
#include "players/store/player_store.h"

namespace {

using Lines = std::vector<std::string>;

// Rook grants; Bob, a level-7 character, stands on connection 2 in slot 2.
class GrantsTest : public ModerationTest {
 protected:
  void SetUp() override {
    ModerationTest::SetUp();
    // The protection level is 6, so the target's level 7 is the lowest that grants accept.
    Settings.PKPROTECTIONLEVEL = 6;
    Player(2, 2, "Bob").Level = 7;
  }
  PlayerRecord& Bob() { return PlayerAt(2); }
};

TEST_F(GrantsTest, AddXpAndAddVitaeTakeAnUntrimmedNameAboveTheProtectionLevel) {
  world.Clear();
  modMisc_AddXp(1, "/ADDXP bob");
  EXPECT_EQ(Stats_To(2), 1);
  // Take collects what the grant sent and logged since the world was cleared.
  Outcome o = Take();
  EXPECT_EQ(Bob().EarnedExp, 1000);
  EXPECT_EQ(o.To(1), Lines{"You give Bob 1000 Earned XP"});
  EXPECT_EQ(o.To(2), Lines{"You are given 1000 earned XP"});
  EXPECT_EQ(o.log, Lines{"ADMIN: @@Rook ADDXP Bob"});

  // Text_Rest is read from a fixed offset, so an extra blank before or after the name stays inside
  // the name and no character matches.
  const struct {
    const char* text;
    int level;
    const char* answer;
  } refusals[] = {
      {"/ADDXP  bob", 7, "Player not found:  BOB"},
      {"/ADDVITAE bob ", 7, "Player not found: BOB "},
      {"/ADDXP bob", 6, "Player must be above level 6"},
      {"/ADDVITAE bob", 6, "Player must be above level 6"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.text);
    Bob().Level = static_cast<std::int16_t>(c.level);
    const std::string text = c.text;
    // The prefix picks the command, so one table covers both grants.
    o = Do([&] { text.rfind("/ADDXP", 0) == 0 ? modMisc_AddXp(1, text) : modMisc_AddVitae(1, text); });
    EXPECT_EQ(o.To(1), Lines{c.answer});
    EXPECT_TRUE(o.To(2).empty());
    // No refusal touches the experience granted at the start.
    EXPECT_EQ(Bob().EarnedExp, 1000);
  }

  // Vitae has no floor here: each penalty takes another hundredth.
  Bob().Level = 7;
  Bob().Vitae = 0.015f;
  // Two penalties from 0.015 step down by 0.01 each, through 0.005 to -0.005.
  for (const float want : {0.005f, -0.005f}) {
    o = Do([] { modMisc_AddVitae(1, "/ADDVITAE Bob"); });
    EXPECT_NEAR(Bob().Vitae, want, 1e-6);
    EXPECT_EQ(o.To(1), Lines{"You give Bob 1% VITAE penalty"});
    EXPECT_EQ(o.To(2), Lines{"You are given a 1% VITAE penalty"});
    EXPECT_EQ(o.log, Lines{"ADMIN: @@Rook ADDVITAE Bob"});
  }

  // Adding 1000 to a value 10 below the maximum overflows, so the value stays, only the error line
  // is logged, and nobody is told anything.
  Bob().EarnedExp = std::numeric_limits<std::int32_t>::max() - 10;
  o = Do([] { modMisc_AddXp(1, "/ADDXP bob"); });
  EXPECT_EQ(Bob().EarnedExp, std::numeric_limits<std::int32_t>::max() - 10);
  EXPECT_EQ(o.log, Lines{"Error_modMisc_AddXp : Overflow"});
  EXPECT_TRUE(o.texts.empty());
}

TEST_F(GrantsTest, PlayerVitaeOnlyRaisesWithinItsRange) {
  Bob().Vitae = 0.05f;
  // The cases share the target's vitae: 10 raises 0.05 to 0.1, 95 raises it again, the repeated 95
  // is allowed as equal, and 50 is then refused as lowering.
  const struct {
    const char* text;
    float vitae;  // after the command
    Lines caller, target;
  } cases[] = {
      {"/PLAYERVITAE bob, 9", 0.05f, {"Vitae must be in range 10 to 100 : 9"}, {}},
      {"/PLAYERVITAE bob, 101", 0.05f, {"Vitae must be in range 10 to 100 : 101"}, {}},
      {"/PLAYERVITAE bob, 9223372036854775808", 0.05f,
       {"Vitae must be in range 10 to 100 : 9223372036854775808"}, {}},
      {"/PLAYERVITAE bob, -1e400", 0.05f, {"Usage: /PLAYERVITAE <name>, <percent from 10 to 100>"}, {}},
      {"/PLAYERVITAE bob", 0.05f, {"Usage: /PLAYERVITAE <name>, <percent from 10 to 100>"}, {}},
      {"/PLAYERVITAE bob, lots", 0.05f, {"Usage: /PLAYERVITAE <name>, <percent from 10 to 100>"}, {}},
      {"/PLAYERVITAE bob, 10", 0.1f, {"Vitae set to 10%"}, {"You Vitae has been set to 10%"}},
      {"/PLAYERVITAE bob ,,95", 0.95f, {"Vitae set to 95%"}, {"You Vitae has been set to 95%"}},
      {"/PLAYERVITAE bob, 95", 0.95f, {"Vitae set to 95%"}, {"You Vitae has been set to 95%"}},
      {"/PLAYERVITAE bob, 50",
       0.95f,
       {"Cuz of ADMIN abuse, you can no longer lower a players vitae. You may only raise it. If you are mad at them, "
        "/ban them you fool."},
       {}},
      {"/PLAYERVITAE nobody, 50", 0.95f, {"Player not found: NOBODY"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const Outcome o = Do([&] { modMisc_Vitae_Change(1, text); });
    // The float comparison allows for 95 / 100 not being exact in single precision.
    EXPECT_FLOAT_EQ(Bob().Vitae, c.vitae);
    EXPECT_EQ(o.To(1), c.caller);
    EXPECT_EQ(o.To(2), c.target);
    EXPECT_TRUE(o.log.empty());
  }
}

TEST_F(GrantsTest, ClearStatsKeepsTrainedAndSpecialisedSkills) {
  PlayerRecord& me = Me();
  me.Level = 40;
  me.Strength = me.MaxLife = 55;
  me.EarnedExp = me.TotalExp = 9000;
  me.Vitae = 0.5f;
  me.VitaeExp = 77;
  me.LifeRaises = 4;
  me.Skill.at(0).Raised = 9;
  // Skill 3 is trained with earned values, so the clear has to drop the values and keep the flag.
  me.Skill.at(3) = SkillEntry{.Trained = -1, .Base = 12, .Raised = 30, .Exp = 5000, .SkillData = 30};
  me.Skill.at(4).Spec = -1;
  me.Skill.at(4).Trained = -1;
  const Outcome o = Do([] { modMisc_Clear_Stats(1); });
  EXPECT_EQ(o.To(1), Lines{"Stats Cleared!"});
  EXPECT_EQ(me.Level, 1);
  EXPECT_EQ(me.Strength, 10);
  EXPECT_EQ(me.MaxLife, 10);
  EXPECT_EQ(me.EarnedExp, 0);
  EXPECT_EQ(me.TotalExp, 0);
  EXPECT_EQ(me.NextLevel, 1000);
  EXPECT_FLOAT_EQ(me.Vitae, 1.0f);
  EXPECT_EQ(me.VitaeExp, 0);
  EXPECT_EQ(me.LifeRaises, 4) << "the raise counters stay";
  EXPECT_EQ(me.Skill.at(0).Raised, 9) << "skill 0 is not touched";
  for (int n = 1; n <= 50; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(me.Skill.at(n).Base, 0);
    EXPECT_EQ(me.Skill.at(n).Raised, 0);
    EXPECT_EQ(me.Skill.at(n).SkillData, 0);
    EXPECT_EQ(me.Skill.at(n).Exp, 100);
  }
  EXPECT_EQ(me.Skill.at(3).Trained, -1);
  EXPECT_EQ(me.Skill.at(4).Trained, -1);
  EXPECT_EQ(me.Skill.at(4).Spec, -1);
}

TEST_F(GrantsTest, SkillCommandsSaySomethingOnlyWhenTheyChangeASkill) {
  Bob().Skill.at(3) = SkillEntry{.Trained = -1, .Raised = 10, .Exp = 900, .SkillData = 10};
  const SkillEntry before = Bob().Skill.at(3);
  // Each text fails one step of the common reading: no comma, an unknown skill or an unknown name.
  // Each must leave skill 3 alone and say and log nothing.
  for (const char* text : {"/TRAIN bob", "/TRAIN bob, nosuchskill", "/TRAIN nobody, 3", "/SKILL bob 3", "/SPEC bob",
                           "/SPEC nobody,3", "/SKILL nobody, 3"}) {
    SCOPED_TRACE(text);
    const std::string t = text;
    const Outcome o = Do([&] {
      if (t.rfind("/TRAIN", 0) == 0) modMisc_Train(1, t);
      if (t.rfind("/SKILL", 0) == 0) modMisc_Skill(1, t);
      if (t.rfind("/SPEC", 0) == 0) modMisc_Spec_Skill(1, t);
    });
    EXPECT_TRUE(o.texts.empty());
    EXPECT_TRUE(o.log.empty());
    EXPECT_EQ(Bob().Skill.at(3), before);
  }

  // Training an already trained skill still resets its experience but keeps what was raised.
  Outcome o = Do([] { modMisc_Train(1, "/TRAIN bob, 3"); });
  EXPECT_EQ(Bob().Skill.at(3).Exp, 100) << "training a trained skill starts its experience over";
  EXPECT_EQ(Bob().Skill.at(3).Raised, 10);
  EXPECT_EQ(o.To(1), Lines{"Skill trained"});
  // The target hears the skill as typed and upper-cased, here the bare number.
  EXPECT_EQ(o.To(2), Lines{"Skill trained: 3"});

  o = Do([] { modMisc_Spec_Skill(1, "/SPEC bob,5"); });
  EXPECT_EQ(Bob().Skill.at(5).Trained, -1) << "specialising trains";
  EXPECT_EQ(Bob().Skill.at(5).Spec, -1);
  EXPECT_EQ(Bob().Skill.at(5).Exp, modPlayer_Calc_Needed_XP(0, -1));
  EXPECT_EQ(o.To(1), Lines{"Skill Spec'd"});
  EXPECT_EQ(o.To(2), Lines{"Skill Spec'd : 5"});

  // Blanks around the name, the comma and the skill are all trimmed away.
  o = Do([] { modMisc_Skill(1, "/SKILL bob , 7 "); });
  const SkillEntry& raised = Bob().Skill.at(7);
  EXPECT_EQ(raised.Trained, 0) << "raising does not train";
  EXPECT_EQ(raised.Raised, 25);
  EXPECT_EQ(raised.SkillData, 25);
  EXPECT_EQ(raised.Exp, modPlayer_Calc_Needed_XP(25, 0));
  EXPECT_EQ(o.To(1), Lines{"Skill increased 25 to " + std::to_string(modPlayer_Skill_Value(2, 7))});
  EXPECT_EQ(o.To(2), Lines{"Skill increased 25 : 7"});

  // Either sum beyond 16 bits leaves the whole entry as it was.
  for (const auto& [raisedFrom, dataFrom] : {std::pair{32750, 0}, std::pair{0, 32750}}) {
    // 32750 plus 25 is 32775, past the 16-bit maximum of 32767, whether the overflow is in Raised
    // or in SkillData.
    Bob().Skill.at(8) =
        SkillEntry{.Raised = static_cast<std::int16_t>(raisedFrom), .SkillData = static_cast<std::int16_t>(dataFrom)};
    const SkillEntry kept = Bob().Skill.at(8);
    o = Do([] { modMisc_Skill(1, "/SKILL bob, 8"); });
    EXPECT_EQ(Bob().Skill.at(8), kept);
    EXPECT_TRUE(o.texts.empty());
    EXPECT_EQ(o.log, Lines{"Error_modMisc_Skill : Overflow"});
  }

  // Skill 51 reaches the above-50 bound, so the error is only logged.
  o = Do([] { modMisc_Train(1, "/TRAIN bob, 51"); });
  EXPECT_TRUE(o.texts.empty());
  ASSERT_EQ(o.log.size(), 1u);
  EXPECT_EQ(o.log[0].rfind("Error_modMisc_Train : ", 0), 0u);
}

TEST_F(GrantsTest, ImageTypeTakesZeroToTenAndTeachesItsUsage) {
  const struct {
    const char* text;
    int image;
    bool usage;
  } cases[] = {
      {"/IMAGETYPE bob, 3", 3, false},    {"/IMAGETYPE bob, 11", 3, false}, {"/IMAGETYPE bob, -1", 3, false},
      {"/IMAGETYPE nobody, 5", 3, false}, {"/IMAGETYPE bob, x", 3, true},   {"/IMAGETYPE bob", 3, true},
      {"/IMAGETYPE bob,10", 10, false},
  };
  // The cases share one image type: 3 is set first, then the out-of-range, unknown-name and
  // unparsable cases must all leave it at 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const Outcome o = Do([&] { modMisc_ImageType_Change(1, text); });
    EXPECT_EQ(Bob().ImageType, c.image);
    EXPECT_EQ(o.To(1), c.usage ? Lines{"Usage: /imagetype <name>, <type>"} : Lines{});
    // Only the usage cases log, since they come through a raised error; out-of-range values return
    // quietly.
    EXPECT_EQ(o.log.size(), c.usage ? 1u : 0u);
  }
}

TEST_F(GrantsTest, AttuneMakesTheCellTheReturnPoint) {
  Me().Zpos = 0;
  // The caller's own attune sends both the giver's and the receiver's line to connection 1.
  Outcome o = Do([] { modMisc_Attune(1, "/ATTUNE"); });
  EXPECT_EQ(Me().ResXpos, Me().Xpos);
  EXPECT_EQ(Me().ResYpos, Me().Ypos);
  EXPECT_EQ(o.To(1), (Lines{"You have attuned @@Rook", "You have been attuned by @@Rook"}));

  Bob().Xpos = 33;
  Bob().Ypos = 34;
  // The blanks around the name are trimmed before the lookup.
  o = Do([] { modMisc_Attune(1, "/ATTUNE  bob "); });
  EXPECT_EQ(Bob().ResXpos, 33);
  EXPECT_EQ(Bob().ResYpos, 34);
  EXPECT_EQ(o.To(1), Lines{"You have attuned Bob"});
  EXPECT_EQ(o.To(2), Lines{"You have been attuned by @@Rook"});

  EXPECT_EQ(Do([] { modMisc_Attune(1, "/ATTUNE rook"); }).To(1), Lines{"Player name not found."})
      << "an administrator's slot is named with his marks";
}

TEST_F(GrantsTest, StopTameDestroysTamesAndASecondTimeOnlyAllowsTaming) {
  Bob().TameGroup = 44;
  // The wolf belongs to tame group 44, the target's, and the bear to group 45.
  Creature(115, "Wolf", 31, 30, 44);
  Creature(116, "Bear", 32, 30, 45);
  // Monster entries 15 and 16 are made active and linked to player slots 115 and 116.
  for (const int m : {15, 16}) {
    Monsters.at(m).Active = -1;
    Monsters.at(m).PlayerIndex = static_cast<std::int16_t>(100 + m);
  }
  Outcome o = Do([] { modMisc_Stop_Tame(1, "/STOPTAME bob"); });
  EXPECT_EQ(Bob().TameDisabled, -1);
  EXPECT_EQ(PlayerAt(115).InUse, 0);
  EXPECT_NE(PlayerAt(116).InUse, 0) << "another owner's tame stays";
  EXPECT_EQ(o.To(1), Lines{"Tame disabled for BOB and ALL their tames destroyed"});
  EXPECT_EQ(o.To(2), Lines{"Tame has been disabled on you"});

  // The second call only allows taming again; the destroyed wolf does not come back.
  o = Do([] { modMisc_Stop_Tame(1, "/STOPTAME bob"); });
  EXPECT_EQ(Bob().TameDisabled, 0);
  EXPECT_EQ(PlayerAt(115).InUse, 0);
  EXPECT_EQ(o.To(1), Lines{"Tame enabled for BOB"});
  EXPECT_EQ(o.To(2), Lines{"Tame has been enabled on you"});

  EXPECT_EQ(Do([] { modMisc_Stop_Tame(1, "/STOPTAME nobody"); }).To(1), Lines{"Player not found: NOBODY"});
}

TEST_F(GrantsTest, PerksReachOfflineCharactersThroughPlayerDat) {
  // The stored character is offline, so the grant goes through the store and the directory alone.
  Stored(60, "Far", 2);
  Outcome o = Do([] { modMisc_Perks(1, "/PERKS far"); });
  EXPECT_EQ(o.To(1), Lines{"Perks for FAR => True"});
  // An offline target is not told, so the caller's answer is the only text.
  EXPECT_EQ(o.texts.size(), 1u);
  EXPECT_EQ(o.log, Lines{"@@@ PERKS NOTE: @@Rook on Far = True"});
  PlayerRecord stored;
  // Reading the record back shows the stored copy changed, not just the directory.
  ASSERT_TRUE(modPlayer_Get_Record(60, stored));
  EXPECT_EQ(stored.Perks, -1);
  EXPECT_EQ(stored.PerksCopy, -1);
  EXPECT_EQ(PlayerDirectory.at(60).Perks, -1);

  o = Do([] { modMisc_Perks(1, "/PERKS bob"); });
  EXPECT_EQ(Bob().Perks, -1);
  EXPECT_EQ(o.To(2), Lines{"You have been granted Perks! Please exit and re-enter to activate them."});
  o = Do([] { modMisc_Perks(1, "/PERKS bob"); });
  EXPECT_EQ(Bob().Perks, 0);
  EXPECT_EQ(Bob().PerksCopy, 0);
  EXPECT_EQ(o.To(1), Lines{"Perks for BOB => False"});
  EXPECT_TRUE(o.To(2).empty()) << "losing perks is not announced";

  // This not-found answer comes from the record reader, with a blank before the colon unlike the
  // other commands.
  EXPECT_EQ(Do([] { modMisc_Perks(1, "/PERKS nobody"); }).To(1), Lines{"Player not found : NOBODY"});
}

TEST_F(GrantsTest, ApartmentSetsThePointAndTeachesItsUsage) {
  const Lines usage = {"Usage: /apartment <name>, <xpos>, <ypos>, <zpos>"};
  const struct {
    const char* text;
    std::int16_t x, y, z;
    Lines caller;
  } cases[] = {
      {"/APARTMENT bob, 5, 6, 1, 9", 5, 6, 1, {"Player apartment set."}},
      {"/APARTMENT bob", 0, 0, 0, {"Player apartment set."}},
      {"/APARTMENT bob, 7", 7, 0, 0, {"Player apartment set."}},
      {"/APARTMENT bob, x, 1, 1", 7, 0, 0, usage},
      {"/APARTMENT bob,,1", 7, 0, 0, usage},
      {"/APARTMENT ", 7, 0, 0, usage},
      {"/APARTMENT nobody, 1, 1, 1", 7, 0, 0, {"Player not found: NOBODY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const Outcome o = Do([&] { modMisc_Apartment_Change(1, text); });
    EXPECT_EQ(Bob().AptXpos, c.x);
    EXPECT_EQ(Bob().AptYpos, c.y);
    EXPECT_EQ(Bob().AptZpos, c.z);
    EXPECT_EQ(o.To(1), c.caller);
    // Usage answers come from raised errors, so each also logs one line under the procedure's
    // name.
    if (c.caller == usage) {
      ASSERT_EQ(o.log.size(), 1u);
      EXPECT_EQ(o.log[0].rfind("Error_modMisc_Apartment_Change : ", 0), 0u);
    }
  }
  const Outcome set = Do([] { modMisc_Apartment_Change(1, "/APARTMENT bob, 5, 6, 1"); });
  EXPECT_EQ(set.To(2), Lines{"Your apartment has been set."});
  // The log shows the target's name as the character spells it and the point as typed.
  EXPECT_EQ(set.log, Lines{"APARTMENT NOTE: @@Rook set Bob to (5, 6, 1)"});
}

}  // namespace
