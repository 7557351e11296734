/*
 * Pins the step prices by level and traces payments through modPlayer_Vitae and
 * modPlayer_Raise_Exp, starting from a vitae of 0.9 at level 5.
 */
#include "players/vitae.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/experience.h"
#include "players/progress_test_fixture.h"

namespace {

class VitaeTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    P().Level = 5;
    P().Vitae = 0.9f;
    Define_Skill(3, "Dagger");
    // Gives the skill messages an entry whose status shows whether vitae is still lowered.
    P().Skill.at(3).Trained = -1;
  }
};

TEST_F(VitaeTest, ThePriceOfAStepByLevel) {
  const std::pair<std::int16_t, std::int32_t> table[] = {{0, 0},     {1, 100},     {5, 500},      {6, 2400},
                                                         {10, 4000}, {11, 5611},   {12, 7675},    {20, 48273}};
  for (const auto& [level, price] : table) {
    P().Level = level;
    P().VitaeExp = 0;
    modPlayer_Calc_Vitae(kSlot);
    EXPECT_EQ(P().VitaeExp, price) << "level " << level;
  }
  P().VitaeExp = 3;
  modPlayer_Calc_Vitae(kSlot);
  EXPECT_EQ(P().VitaeExp, 3) << "a step already priced stays";
  // Zero or below is priced again: -40 at level 20 becomes 48273.
  P().VitaeExp = -40;
  modPlayer_Calc_Vitae(kSlot);
  EXPECT_EQ(P().VitaeExp, 48273) << "an overpaid step is priced afresh";
  EXPECT_TRUE(sent.empty());
}

TEST_F(VitaeTest, AStepIsBoughtWhenItsPriceIsPaid) {
  P().VitaeExp = 300;
  modPlayer_Vitae(kSlot, 200);
  EXPECT_EQ(P().VitaeExp, 100);
  EXPECT_EQ(P().Vitae, 0.9f);
  EXPECT_TRUE(sent.empty());

  // With 100 left, paying 150 takes VitaeExp to -50, so one step is bought and level 5 prices the
  // next at 500.
  modPlayer_Vitae(kSlot, 150);
  EXPECT_EQ(P().Vitae, static_cast<float>(static_cast<double>(0.9f) + 0.011));
  EXPECT_EQ(P().VitaeExp, 500) << "the 50 beyond the price are lost; level 5 prices the next at 500";
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"Your VITAE has been increased, 500 XP till next increase"});
  EXPECT_TRUE(All_Texts_Orange());
  EXPECT_EQ(Ids(), (std::vector<std::uint8_t>{41, 36, 27})) << "the text, the skills, the status";
  EXPECT_EQ(Skill_Messages().at(0).Status(), 2) << "still lowered";
}

TEST_F(VitaeTest, NormalAgainExactly) {
  P().Vitae = 0.995f;
  P().VitaeExp = 1;
  // 0.995 + 0.011 passes 1 and is clamped to 1.
  modPlayer_Vitae(kSlot, 1);
  EXPECT_EQ(P().Vitae, 1.0f);
  EXPECT_EQ(P().VitaeExp, 0);
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"Your VITAE is normal"});
  EXPECT_EQ(Skill_Messages().at(0).Status(), 0);
  sent.clear();
  modPlayer_Vitae(kSlot, 1000);
  EXPECT_TRUE(sent.empty()) << "no recovery under way";
}

// 0.9 plus nine steps is 0.999, still below 1; the tenth step passes 1 and is clamped.
TEST_F(VitaeTest, TenStepsBringPointNineBack) {
  P().VitaeExp = 1;
  int steps = 0;
  while (P().VitaeExp > 0 && steps < 20) {
    modPlayer_Vitae(kSlot, P().VitaeExp);
    ++steps;
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(P().Vitae, 1.0f);
}

TEST_F(VitaeTest, EarnedExperienceRecoversThroughTheFactor) {
  Settings.XPFACTOR = 2.0f;
  P().VitaeExp = 100;
  // With XPFACTOR 2, 30 earned counts as 60, and 100 - 60 = 40.
  modPlayer_Raise_Exp(kSlot, 30);
  EXPECT_EQ(P().VitaeExp, 40);
  P().Level = 0;
  P().VitaeExp = 40;
  // 40 - 60 = -20 buys a step, and level 0 then prices the next step at 0.
  modPlayer_Raise_Exp(kSlot, 30);
  EXPECT_EQ(P().VitaeExp, 0) << "level 0 prices the next step at nothing";
  modPlayer_Raise_Exp(kSlot, 30);
  EXPECT_EQ(P().Vitae, static_cast<float>(static_cast<double>(0.9f) + 0.011)) << "and recovery stops there";
}

}  // namespace
