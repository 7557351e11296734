/*
 * Checks the training, untraining, refused raising and use-driven growth of skills on the shared
 * ProgressTest character. Each test reads back the record, the texts and skill lists sent to
 * kConnection, and the log lines. SkillDefs and Settings outlive Fresh(), so tests that change
 * them set them back inside their loops. The expected numbers are traced from a character with 10
 * skill points and Dagger trained with 100 experience still due.
 */
#include "players/skills/skill_training.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "players/progress_test_fixture.h"

namespace {

// Skill numbers inside the 0..50 range the requests accept; Dagger is the one Fresh() trains.
constexpr std::int16_t kDagger = 3, kSword = 4, kAxe = 5, kFlail = 9;

class SkillTrainingTest : public ProgressTest {
 protected:
  // The third Define_Skill argument is the point cost, as Sword's training taking 10 points down
  // to 7 shows. Dagger keeps the cost of 2 that Refusals restores, and Flail's LevelReq of 5
  // drives the level refusal.
  void SetUp() override {
    ProgressTest::SetUp();
    Define_Skill(kDagger, "Dagger");
    Define_Skill(kSword, "Sword", 3);
    Define_Skill(kAxe, "Axe", 1);
    Define_Skill(kFlail, "Flail");
    SkillDefs.at(kFlail).LevelReq = 5;
    Fresh();
  }
  // Vera with 10 skill points, Dagger trained, nothing sent or logged.
  void Fresh() {
    Fresh_Character();
    P().SkillPoints = 10;
    P().Skill.at(kDagger).Trained = -1;
    P().Skill.at(kDagger).Exp = 100;
    // Cleared last, so nothing from setting up counts in a test's expectations.
    sent.clear();
    ClearLog();
  }
  SkillEntry& Entry(std::int16_t n) { return P().Skill.at(n); }
};

// Training sets Trained, a fresh Exp of 100 and Base from the attributes but keeps Raised, so the
// listed value is 20 + 7 = 27. The whole trained list, Dagger then Sword, goes out before the
// single orange text, which is the last message.
TEST_F(SkillTrainingTest, Training) {
  sent.clear();
  Entry(kSword).Raised = 7;  // kept from an earlier training
  modPlayer_Train_Skill(kSlot, kSword);
  EXPECT_EQ(Entry(kSword).Trained, -1);
  EXPECT_EQ(Entry(kSword).Exp, 100);
  EXPECT_EQ(Entry(kSword).Base, 20) << "DEX 20 + QUICK 20, divided by 2";
  EXPECT_EQ(Entry(kSword).Raised, 7);
  EXPECT_EQ(P().SkillPoints, 7);
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"You have trained SWORD"});
  EXPECT_TRUE(All_Texts_Orange());
  const auto list = Skill_Messages();
  ASSERT_EQ(list.size(), 2u) << "the whole list before the text";
  EXPECT_EQ(list[1].SkillID(), kSword);
  EXPECT_EQ(list[1].Value(), 27);
  EXPECT_EQ(Ids().back(), 41);
}

// A cost equal to the points left is allowed and ends at 0; a FreeSkill then trains with 0 points
// although its cost is 5.
TEST_F(SkillTrainingTest, ExactlyTheCostAndFreeSkills) {
  P().SkillPoints = 3;
  modPlayer_Train_Skill(kSlot, kSword);
  EXPECT_EQ(P().SkillPoints, 0);
  SkillDefs.at(kAxe).FreeSkill = -1;
  SkillDefs.at(kAxe).SkillPoints = 5;
  modPlayer_Train_Skill(kSlot, kAxe);
  EXPECT_EQ(Entry(kAxe).Trained, -1) << "a free skill needs no points";
  EXPECT_EQ(P().SkillPoints, 0);
}

// The specialized case on untrained Sword shows that Spec is refused before the trained check. The
// conflict text names the trained skill listed in slot 4 of the requested skill's ExcludeSkill.
// Skill 20 lies in range but has no definition.
TEST_F(SkillTrainingTest, Refusals) {
  struct Case {
    const char* what;
    std::function<void()> set;
    void (*request)(std::int16_t, std::int16_t);
    std::int16_t skill;
    std::string text;
  } cases[] = {
      {"already trained", [] {}, modPlayer_Train_Skill, kDagger, "That skill is already trained"},
      {"below the level", [] { P().Level = 4; }, modPlayer_Train_Skill, kFlail,
       "You need to be at least level 5 to train that skill."},
      {"a special feature that is off", [] { SkillDefs.at(kAxe).SpecialFeature = -1; }, modPlayer_Train_Skill, kAxe,
       "Sorry, this skill is disabled for this server."},
      {"an excluded skill trained", [] { SkillDefs.at(kSword).ExcludeSkill.at(4) = kDagger; }, modPlayer_Train_Skill,
       kSword, "You can not train that skill. It conflicts with a skill you already have trained: Dagger"},
      {"no definition", [] {}, modPlayer_Train_Skill, 20, "That skill does not exist"},
      {"one point short", [] { P().SkillPoints = 2; }, modPlayer_Train_Skill, kSword, "You need more skill points"},
      {"untraining a specialized skill", [] { P().Skill.at(kDagger).Spec = -1; }, modPlayer_UnTrain_Skill, kDagger,
       "You can NOT untrain specialized skills"},
      {"untraining a specialized skill though untrained", [] { P().Skill.at(kSword).Spec = -1; },
       modPlayer_UnTrain_Skill, kSword, "You can NOT untrain specialized skills"},
      {"untraining what is not trained", [] {}, modPlayer_UnTrain_Skill, kSword, "That skill is not trained"},
      {"untraining a free skill", [] { SkillDefs.at(kDagger).FreeSkill = -1; }, modPlayer_UnTrain_Skill, kDagger,
       "That skill costs zero and therefore cannot be untrained"},
      {"untraining a skill that cost nothing", [] { SkillDefs.at(kDagger).SkillPoints = 0; }, modPlayer_UnTrain_Skill,
       kDagger, "That skill costs zero and therefore cannot be untrained"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.set();
    const PlayerRecord before = P();
    c.request(kSlot, c.skill);
    EXPECT_EQ(Texts(kConnection), std::vector<std::string>{c.text});
    EXPECT_TRUE(All_Texts_Orange());
    // Whole-record equality proves a refusal changes nothing, not even fields the text does not
    // mention.
    EXPECT_TRUE(P() == before);
    // Fresh() resets only the character, so every definition a case may change goes back to its
    // fixture value here.
    SkillDefs.at(kAxe).SpecialFeature = 0;
    SkillDefs.at(kSword).ExcludeSkill.at(4) = 0;
    SkillDefs.at(kDagger).FreeSkill = 0;
    SkillDefs.at(kDagger).SkillPoints = 2;
  }
}

// Sword excludes Axe, yet Axe trains beside a trained Sword because only the requested skill's own
// list is checked. A skill marked SpecialFeature trains once Settings.SPECIALFEATURES is on.
TEST_F(SkillTrainingTest, ExclusionsGoOneWay) {
  SkillDefs.at(kSword).ExcludeSkill.at(0) = kAxe;
  Entry(kSword).Trained = -1;
  modPlayer_Train_Skill(kSlot, kAxe);
  EXPECT_EQ(Entry(kAxe).Trained, -1) << "Axe lists no exclusion of its own";
  SkillDefs.at(kSword).SpecialFeature = -1;
  Settings.SPECIALFEATURES = -1;
  Entry(kSword).Trained = 0;
  Entry(kAxe).Trained = 0;
  modPlayer_Train_Skill(kSlot, kSword);
  EXPECT_EQ(Entry(kSword).Trained, -1) << "special features switched on";
}

// Untraining returns the cost minus one: a cost of 3 gives back 2, and a cost of 1 gives back 0
// but still untrains. It zeroes Trained, Base, Raised, Exp and SkillData but keeps Bonus and
// ArmedBonus, and sends no list because no trained skill is left.
TEST_F(SkillTrainingTest, UntrainingRefundsAllButOne) {
  const struct {
    std::int16_t cost;
    std::string text;
  } cases[] = {{3, "You have Un-Trained Dagger and have regained 2 skill points"},
               {1, "You have Un-Trained Dagger and have regained 0 skill points"}};
  for (const auto& c : cases) {
    Fresh();
    SkillDefs.at(kDagger).SkillPoints = c.cost;
    SkillEntry& e = Entry(kDagger);
    e = SkillEntry{-1, 12, 34, 56, 7, 8, 9, 10, 11, 1, 0, {}};
    modPlayer_UnTrain_Skill(kSlot, kDagger);
    EXPECT_EQ(P().SkillPoints, 10 + c.cost - 1);
    EXPECT_EQ(e.Trained, 0);
    EXPECT_EQ(e.Base, 0);
    EXPECT_EQ(e.Raised, 0);
    EXPECT_EQ(e.Exp, 0);
    EXPECT_EQ(e.SkillData, 0);
    EXPECT_EQ(e.Bonus, 8) << "bonuses stay";
    EXPECT_EQ(e.ArmedBonus, 10);
    EXPECT_EQ(Texts(kConnection), std::vector<std::string>{c.text});
    EXPECT_TRUE(Skill_Messages().empty()) << "no trained skill left to list";
  }
  // Training Sword for 3 and untraining it for a refund of 2 leaves 10 - 3 + 2 = 9.
  Fresh();
  SkillDefs.at(kDagger).SkillPoints = 3;
  modPlayer_Train_Skill(kSlot, kSword);
  modPlayer_UnTrain_Skill(kSlot, kSword);
  EXPECT_EQ(P().SkillPoints, 9) << "training and untraining costs one point";
}

// Dagger's cost of 2 refunds 1, and 32767 + 1 does not fit an int16_t. The request logs Overflow
// and leaves both the skill and the points as they were.
TEST_F(SkillTrainingTest, ARefundThatDoesNotFitChangesNothing) {
  P().SkillPoints = 32767;
  modPlayer_UnTrain_Skill(kSlot, kDagger);
  EXPECT_EQ(Entry(kDagger).Trained, -1);
  EXPECT_EQ(P().SkillPoints, 32767);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_UnTrain_Skill : Overflow"});
}

// Raising only reports Exp, the experience still due, and changes nothing. Untrained Sword is
// refused once, because with Life at 0 the third request sends no text.
TEST_F(SkillTrainingTest, NoDirectRaising) {
  Entry(kDagger).Exp = 42;
  modPlayer_Raise_Skill(kSlot, kDagger);
  modPlayer_Raise_Skill(kSlot, kSword);
  P().Life = 0;
  modPlayer_Raise_Skill(kSlot, kSword);
  EXPECT_EQ(Texts(kConnection), (std::vector<std::string>{"You need 42 XP to raise Dagger. (No direct raising allowed)",
                                                          "That skill must be trained."}));
  EXPECT_EQ(Entry(kDagger).Exp, 42);
}

// 51, 255 and -1 fall outside 0..50: each of the nine requests logs one line and sends nothing,
// and the raise logs in its own format.
TEST_F(SkillTrainingTest, SkillNumbersFromTheClientAreChecked) {
  for (std::int16_t skill : {51, 255, -1}) {
    modPlayer_Train_Skill(kSlot, skill);
    modPlayer_UnTrain_Skill(kSlot, skill);
    modPlayer_Raise_Skill(kSlot, skill);
  }
  EXPECT_TRUE(sent.empty());
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Error_modPlayer_Train_Skill : Subscript out of range");
  EXPECT_EQ(lines[1], "Error_modPlayer_UnTrain_Skill : Subscript out of range");
  EXPECT_EQ(lines[2], "Error: modPlayer_Raise_Skill");
}

// Same fixture; these tests feed experience from use through modPlayer_Raise_Skill_Exp.
class SkillExperienceTest : public SkillTrainingTest {};

// Exp counts down: 12 against the 5 still due raises Dagger once and starts the next price of 110
// afresh, so the 7 beyond the price is lost. The text shows Base 20 + Raised 1 = 21, and only the
// raised entry goes out, with ClearList 0.
TEST_F(SkillExperienceTest, ARaiseLosesWhatLiesBeyondItsPrice) {
  Entry(kDagger).Exp = 5;
  Entry(kDagger).Base = 20;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 12, 0);
  EXPECT_EQ(Entry(kDagger).Raised, 1);
  EXPECT_EQ(Entry(kDagger).SkillData, 1);
  EXPECT_EQ(Entry(kDagger).Exp, 110);
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"Your Dagger is now 21 . 110 XP till next raise."});
  EXPECT_TRUE(All_Texts_Orange());
  const auto one = Skill_Messages();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].ClearList(), 0) << "one entry, not the list";

  // 109 leaves 1 still due and no raise. 500 then pays it but raises only once, and Exp becomes
  // the price after a second raise, 130.
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 109, 0);
  EXPECT_EQ(Entry(kDagger).Raised, 1);
  EXPECT_EQ(Entry(kDagger).Exp, 1);
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 500, 0);
  EXPECT_EQ(Entry(kDagger).Raised, 2) << "one raise per use";
  EXPECT_EQ(Entry(kDagger).Exp, 130);
}

// A specialized skill's price is halved, 110 to 55. Because Dagger has a LevelReq, the raise sends
// the whole trained list, Dagger and Sword, with ClearList -1 on the first entry.
TEST_F(SkillExperienceTest, SpecializedHalfPricesAndLevelSkillsResendTheList) {
  SkillDefs.at(kDagger).LevelReq = 2;
  Entry(kSword).Trained = -1;
  Entry(kDagger).Spec = -1;
  Entry(kDagger).Exp = 1;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 1, 0);
  EXPECT_EQ(Entry(kDagger).Exp, 55);
  const auto list = Skill_Messages();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ClearList(), -1) << "the list, cleared first";
}

// XPFACTOR scales the use, and the result rounds half to even. 5 x 1.5 = 7.5 gives 8 (100 - 8 =
// 92), and 3 x 1.5 = 4.5 gives 4 (92 - 4 = 88). With Vitae below 1 the first 8 also comes off
// VitaeExp; the second call sets skipVitae.
TEST_F(SkillExperienceTest, TheFactorAndVitae) {
  Settings.XPFACTOR = 1.5f;
  P().VitaeExp = 1000;
  P().Vitae = 0.9f;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 5, 0);
  EXPECT_EQ(Entry(kDagger).Exp, 92) << "5 x 1.5 = 7.5 rounds to 8";
  EXPECT_EQ(P().VitaeExp, 992);
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 3, -1);
  EXPECT_EQ(Entry(kDagger).Exp, 88);
  EXPECT_EQ(P().VitaeExp, 992) << "vitae skipped";
}

// Nothing is gained for an untrained skill, an administrator, an equalized zone, a monster with no
// connection and no owner, or an inactive character at LEVELXPLIMIT. The whole record, VitaeExp of
// 50 included, must stay as it was.
TEST_F(SkillExperienceTest, WhoGainsNothing) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::int16_t skill;
  } cases[] = {
      {"an untrained skill", [] {}, kSword},
      {"an administrator", [] { P().Admin = -1; }, kDagger},
      {"an equalized zone", [] { P().Equalized = -1; }, kDagger},
      {"a wild monster", [] { P().ConnectionIndex = NoConnection; }, kDagger},
      {"an inactive character at the level limit", [] {
         Settings.LEVELXPLIMIT = 10;
         P().Level = 10;
       }, kDagger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    P().VitaeExp = 50;
    c.set();
    const PlayerRecord before = P();
    modPlayer_Raise_Skill_Exp(kSlot, c.skill, 200, 0);
    EXPECT_TRUE(P() == before);
    // LEVELXPLIMIT belongs to Settings, not the character, so it is cleared after each case.
    Settings.LEVELXPLIMIT = 0;
  }
}

// Each of these gains the full 30, leaving 100 - 30 = 70. Being Active lifts the level limit, a
// tame owner makes a monster count, and NPCLEVEL or SIMRULES lets a wild monster learn.
TEST_F(SkillExperienceTest, WhoGainsAfterAll) {
  struct Case {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"an active character at the level limit", [] {
         Settings.LEVELXPLIMIT = 10;
         P().Level = 10;
         P().Active = -1;
       }},
      {"a tamed monster", [] {
         P().ConnectionIndex = NoConnection;
         P().TameOwnerIndex = 1;
       }},
      {"a wild monster under NPCLEVEL", [] {
         P().ConnectionIndex = NoConnection;
         Settings.NPCLEVEL = -1;
       }},
      {"a wild monster under SIMRULES", [] {
         P().ConnectionIndex = NoConnection;
         Settings.SIMRULES = -1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.set();
    modPlayer_Raise_Skill_Exp(kSlot, kDagger, 30, 0);
    EXPECT_EQ(Entry(kDagger).Exp, 70);
    // Settings outlive Fresh(), so the three switches go back to 0 here.
    Settings.LEVELXPLIMIT = Settings.NPCLEVEL = Settings.SIMRULES = 0;
  }
}

// The chain runs Dagger, Sword, Axe. Each link gets half of the previous link's scaled experience
// and scales it again, so with a factor of 2 all three lose 20 and stand at 80. skipVitae spares
// only Dagger's own use: VitaeExp still drops by the 20 of each mastery.
TEST_F(SkillExperienceTest, TheMasteryChain) {
  SkillDefs.at(kDagger).Mastery = kSword;
  SkillDefs.at(kSword).Mastery = kAxe;
  for (std::int16_t n : {kSword, kAxe}) {
    Entry(n).Trained = -1;
    Entry(n).Exp = 100;
  }
  Settings.XPFACTOR = 2.0f;
  P().VitaeExp = 1000;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 10, -1);
  EXPECT_EQ(Entry(kDagger).Exp, 80) << "10 scaled to 20";
  EXPECT_EQ(Entry(kSword).Exp, 80) << "half of 20, scaled again";
  EXPECT_EQ(Entry(kAxe).Exp, 80);
  EXPECT_EQ(P().VitaeExp, 1000 - 20 - 20) << "the masteries count towards vitae";

  // A use worth nothing still walks the chain: a mastery whose price is paid rises.
  Settings.XPFACTOR = 1.0f;
  // Axe's price is already at 0, so even a use worth 0 raises it when the chain passes.
  Entry(kAxe).Exp = 0;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 0, 0);
  EXPECT_EQ(Entry(kAxe).Raised, 1);

  // An untrained link ends the chain there.
  Entry(kSword).Trained = 0;
  // With Sword untrained the chain stops before Axe, which keeps the 110 its raise gave it.
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 40, 0);
  EXPECT_EQ(Entry(kAxe).Exp, 110);
}

// Dagger and Sword master each other. The walk stops at a depth limit and logs one error line,
// after both have lost more than a single pass would take, 1000 and 500.
TEST_F(SkillExperienceTest, AMasteryLoopEndsAtTheDepthLimit) {
  // skill.ini refuses such a loop; a table that holds one anyway must not hang.
  SkillDefs.at(kDagger).Mastery = kSword;
  SkillDefs.at(kSword).Mastery = kDagger;
  Entry(kSword).Trained = -1;
  Entry(kSword).Exp = 100000;
  Entry(kDagger).Exp = 100000;
  modPlayer_Raise_Skill_Exp(kSlot, kDagger, 1000, -1);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Raise_Skill_Exp"});
  EXPECT_LT(Entry(kDagger).Exp, 100000 - 1000);
  EXPECT_LT(Entry(kSword).Exp, 100000 - 500);
}

}  // namespace
