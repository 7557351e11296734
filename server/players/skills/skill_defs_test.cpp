/*
 * Tests loading, reloading and searching the skill table through the players fixture's temporary
 * data folder. Each test resets before and after, because the table and the well-known numbers are
 * globals that would otherwise carry over from one test to the next. The cases cover a failed
 * reload, a reload that drops names, missing and unreadable files, lookups by name and by number,
 * and the demo world's own skill.ini.
 */
#include "players/skills/skill_defs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/text.h"
#include "players/players_test_fixture.h"
#include "players/skills/skill_ini.h"

namespace {

class SkillDefsTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    modPlayer_Reset_Skills();
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    PlayersTest::TearDown();
  }
};

TEST_F(SkillDefsTest, AFailedReloadKeepsTheRunningSkills) {
  folder.Write("skill.ini", "SKILL=1\nNAME=SWIM\nSKILL=2\nNAME=RUN\n");
  ASSERT_TRUE(modPlayer_Init_Skills());
  EXPECT_EQ(SkillSwim, 1);
  EXPECT_EQ(SkillRun, 2);

  // Skill 51 makes this read fail after CLIMB was already read into the fresh table. Neither CLIMB
  // nor its well-known number may reach the running state.
  folder.Write("skill.ini", "SKILL=1\nNAME=CLIMB\nSKILL=51\n");
  ClearLog();
  EXPECT_FALSE(modPlayer_Init_Skills());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Init_Skills : Skill number outside 0 to 50"});
  EXPECT_EQ(TrimBlanks(SkillDefs[1].Name), "SWIM");
  EXPECT_EQ(SkillSwim, 1);
  EXPECT_EQ(SkillClimb, 0);
}

TEST_F(SkillDefsTest, AReloadReplacesTheWholeTableButKeepsNumbersOfNamesThatLeft) {
  folder.Write("skill.ini", "SKILL=1\nNAME=SWIM\nSKILL=2\nNAME=MELEE DEFENSE\n");
  ASSERT_TRUE(modPlayer_Init_Skills());
  folder.Write("skill.ini", "SKILL=3\nNAME=RUN\n");
  ASSERT_TRUE(modPlayer_Init_Skills());
  // Skill 1 is absent from the new file, so in the replaced table its slot is a default entry with
  // an empty name.
  EXPECT_EQ(SkillDefs[1].Name, "");
  EXPECT_EQ(SkillRun, 3);
  EXPECT_EQ(SkillSwim, 1);          // only the melee defence starts over
  EXPECT_EQ(SkillMeleeDefense, 0);
}

TEST_F(SkillDefsTest, AMissingFileIsAnError) {
  EXPECT_FALSE(modPlayer_Init_Skills());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Init_Skills : File not found"});
}

TEST_F(SkillDefsTest, AFileThatCannotBeReadSaysWhy) {
  // A directory under the file's name is found but cannot be read as text, and the log gives that
  // reason.
  std::filesystem::create_directory(folder.File("skill.ini"));
  EXPECT_FALSE(modPlayer_Init_Skills());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Init_Skills : Not a file"});
}

TEST_F(SkillDefsTest, SkillNumbersFromNamesAndNumbers) {
  folder.Write("skill.ini", "SKILL=1\nNAME=Swim\nSKILL=2\nNAME=CLIMB\nSKILL=3\nNAME=RUN\n");
  ASSERT_TRUE(modPlayer_Init_Skills());
  struct Case {
    std::string text;
    std::int16_t number;
    std::string leftAs;
  } cases[] = {
      {"  climb ", 2, "CLIMB"},
      {"swim", 1, "SWIM"},
      {"7", 7, "7"},      // a number needs no definition
      {"", 4, ""},        // the first skill without a name
      {"juggle", 0, "JUGGLE"},
  };
  // Each case copies its text, because modPlayer_SkillID rewrites its argument in place; leftAs is
  // that rewritten text.
  for (Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(modPlayer_SkillID(text), c.number) << c.text;
    EXPECT_EQ(text, c.leftAs);
  }
  // None of the lookups above logs anything; only a failed numeric conversion does.
  EXPECT_TRUE(LogLines().empty());

  std::string tooBig = "40000";
  // 40000 does not fit in 16 bits, so the guarded conversion fails, logs one line and gives 0.
  EXPECT_EQ(modPlayer_SkillID(tooBig), 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_SkillID"});
}

TEST_F(SkillDefsTest, TheDemoWorldsSkillsReadCleanlyAndNameEveryWellKnownSkill) {
  // The demo content is read from the source tree and copied into the test folder, so
  // modPlayer_Init_Skills finds it under its usual name.
  std::ifstream in(std::string(TM_SOURCE_DIR) + "/content/skill.ini", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  folder.Write("skill.ini", text.str());
  ASSERT_TRUE(modPlayer_Init_Skills());
  EXPECT_TRUE(LogLines().empty());
  for (std::int16_t n : {SkillUnarmedAttack, SkillMeleeDefense, SkillEvasion, SkillMissleDefense, SkillDagger,
                         SkillSword, SkillAxe, SkillMace, SkillFlail, SkillStaff, SkillScan, SkillStealth, SkillSwim,
                         SkillRun, SkillClimb, SkillBow, SkillCrossbow, SkillSpear, SkillThrowing, SkillBlackMagic,
                         SkillWhiteMagic, SkillRedMagic, SkillBlueMagic, SkillMagicDefense, SkillLocksmith,
                         SkillShield, SkillAssess, SkillDeception, SkillManaConversion, SkillTame, SkillTrap,
                         SkillScythe, SkillReadAncient, SkillSports, SkillTrajectory}) {
    // Every well-known skill must be named somewhere in the demo file, or game code would refer to
    // skill 0.
    EXPECT_GT(n, 0);
  }
  // The player export's columns name skills 1..12 and 15..17.
  EXPECT_EQ(SkillMeleeDefense, 1);
  EXPECT_EQ(SkillCrossbow, 12);
  EXPECT_EQ(SkillManaConversion, 17);
}

}  // namespace
