/*
 * Tests the ultra administrators' self-boost commands on connection 1. The fixture's caller starts
 * with the ultra right. Cheat records whether the text was taken, what the caller was told, the
 * log and the notes within it, and how many messages were sent, then clears the world. Each call
 * is therefore read alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/super/super_test_support.h"
#include "players/skills/skill_defs.h"
#include "protocol/text_colors.h"

using namespace view_test;

namespace {

// Rook boosts himself; the skill numbers are the test's own, given back after it.
class CheatCommandsTest : public SuperTest {
 protected:
  // AddSkill reads the skill number through its global at call time, so these test numbers take
  // effect; Swim at 0 stands for a skill the definitions lack.
  void SetUp() override {
    SuperTest::SetUp();
    savedSword_ = SkillSword;
    savedSwim_ = SkillSwim;
    SkillSword = 7;
    SkillSwim = 0;
  }
  void TearDown() override {
    SkillSword = savedSword_;
    SkillSwim = savedSwim_;
    SuperTest::TearDown();
  }
  Run Cheat(const std::string& text) {
    Run r;
    r.taken = modMisc_Cheat_Text_Commands(1, text);
    r.said = TextsTo(world, 1);
    r.log = world.LogLines();
    for (const std::string& l : r.log) {
      if (l.rfind("@@ NOTE: ", 0) == 0) r.notes.push_back(l);
    }
    r.sent = world.SentTo(1).size();
    world.Clear();
    return r;
  }

 private:
  std::int16_t savedSword_ = 0, savedSwim_ = 0;
};

// "/LIFEX" matches LIFE because a keyword is compared over its own length. ADDLIFE from 990
// reaches 1015 and stops at 1000, and from 1200 it is lowered to 1000. The value starts at 3 so
// the refill shows.
TEST_F(CheatCommandsTest, TheBarsRefillAndTheirMaximaStopAtAThousand) {
  struct Case {
    const char* text;
    std::int16_t PlayerRecord::*value;
    std::int16_t PlayerRecord::*maximum;
    int maxBefore, valueAfter, maxAfter;
  } cases[] = {
      {"/life", &PlayerRecord::Life, &PlayerRecord::MaxLife, 10, 10, 10},
      {"@Life", &PlayerRecord::Life, &PlayerRecord::MaxLife, 10, 10, 10},
      {"/LIFEX", &PlayerRecord::Life, &PlayerRecord::MaxLife, 10, 10, 10},
      {"/ADDLIFE", &PlayerRecord::Life, &PlayerRecord::MaxLife, 990, 1000, 1000},
      {"/ADDLIFE", &PlayerRecord::Life, &PlayerRecord::MaxLife, 1200, 1000, 1000},
      {"/ADDLIFE", &PlayerRecord::Life, &PlayerRecord::MaxLife, 100, 125, 125},
      {"/STAMINA", &PlayerRecord::Stamina, &PlayerRecord::MaxStamina, 40, 40, 40},
      {"/ADDSTAMINA", &PlayerRecord::Stamina, &PlayerRecord::MaxStamina, 980, 1000, 1000},
      {"/MANA", &PlayerRecord::Mana, &PlayerRecord::MaxMana, 30, 30, 30},
      {"/ADDMANA", &PlayerRecord::Mana, &PlayerRecord::MaxMana, 1, 26, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.maxBefore));
    Me().*c.maximum = static_cast<std::int16_t>(c.maxBefore);
    Me().*c.value = 3;
    const Run r = Cheat(c.text);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(Me().*c.value, c.valueAfter);
    EXPECT_EQ(Me().*c.maximum, c.maxAfter);
    EXPECT_EQ(r.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", c.text)});
    EXPECT_GT(r.sent, 0u) << "the stats go to the caller";
  }
}

// Only a super administrator raises an attribute past 200; the cap also
// lowers one that stood above it.
TEST_F(CheatCommandsTest, AttributesAndSkillsRiseByTwentyFive) {
  // QUICK's row has no note. DEX at 250 drops to 200 for a non-super caller.
  struct Case {
    const char* text;
    std::int16_t PlayerRecord::*attribute;
    bool super;
    int before, after;
    bool noted;
  } cases[] = {
      {"/ADDSTR", &PlayerRecord::Strength, false, 190, 200, true},
      {"/ADDSTR", &PlayerRecord::Strength, true, 190, 215, true},
      {"/ADDDEX", &PlayerRecord::Dexterity, false, 250, 200, true},
      {"/ADDQUICK", &PlayerRecord::Quickness, false, 10, 35, false},
      {"/ADDINT", &PlayerRecord::Intelligence, true, 10, 35, true},
      {"/ADDWIS", &PlayerRecord::Wisdom, false, 10, 35, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.super ? " super" : ""));
    Me().SuperAdmin = c.super ? -1 : 0;
    Me().*c.attribute = static_cast<std::int16_t>(c.before);
    const Run r = Cheat(c.text);
    EXPECT_EQ(Me().*c.attribute, c.after);
    EXPECT_EQ(r.notes.size(), c.noted ? 1u : 0u);
  }
  // Skill rows log no note; entry 7 is the test's sword number.
  Me().Skill.at(7).Raised = 4;
  const Run sword = Cheat("/ADDSWORD");
  EXPECT_EQ(Me().Skill.at(7).Raised, 29);
  EXPECT_TRUE(sword.notes.empty());
  Me().Skill.at(0).Raised = 0;
  Cheat("/ADDSWIM");
  EXPECT_EQ(Me().Skill.at(0).Raised, 25) << "a skill the definitions lack is number 0";
}

// SKILLPOINT adds 2 and tells the total in orange.
TEST_F(CheatCommandsTest, PointsLevelAndVitae) {
  Me().SkillPoints = 5;
  const Run points = Cheat("/SKILLPOINT");
  EXPECT_EQ(points.said, std::vector<Said>{Told("You now have 7 skill points.", kTextOrange)});
  EXPECT_EQ(points.notes.size(), 1u);
  Me().Level = 4;
  Cheat("/ADDPLAYERLEVEL");
  EXPECT_EQ(Me().Level, 5);
  Me().Vitae = 0.5f;
  Cheat("/VITAE");
  EXPECT_EQ(Me().Vitae, 1.0f);
}

// 32760 + 25 passes 32767, so Add16 raises before the store. The Guard logs its error line and
// takes the text; no note or stats follow.
TEST_F(CheatCommandsTest, AnOverflowChangesNothingAndTheTextIsTaken) {
  Me().Strength = 32760;
  Me().SuperAdmin = -1;
  const Run r = Cheat("/ADDSTR");
  EXPECT_TRUE(r.taken);
  EXPECT_EQ(r.log, std::vector<std::string>{"Error_modMisc_Cheat_Text_Commands : Overflow"});
  EXPECT_EQ(r.sent, 0u);
  EXPECT_EQ(Me().Strength, 32760);
}

// No keyword begins "ADDX". Without the ultra right the interpreter answers false before any row
// or log.
TEST_F(CheatCommandsTest, OnlyAnUltraAdministratorBoostsAndOnlyByAWholeKeyword) {
  EXPECT_FALSE(Cheat("/ADDX").taken);
  Me().UltraAdmin = 0;
  Me().Life = 3;
  const Run r = Cheat("/LIFE");
  EXPECT_FALSE(r.taken);
  EXPECT_TRUE(r.log.empty());
  EXPECT_EQ(Me().Life, 3);
}

}  // namespace
