/*
 * Tests the skill.ini reader on small texts. Each case gives the text, the expected error (empty
 * when the whole file reads), the exact log lines and an optional check on the returned table. A
 * second test passes tables it has read to FindWellKnownSkills and compares three of the global
 * numbers that call sets. The fixture resets the global skill state around each test, because
 * FindWellKnownSkills writes globals.
 */
#include "players/skills/skill_ini.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "players/players_test_fixture.h"

namespace {

class SkillIniTest : public PlayersTest {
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

// Pads s with blanks to n characters, the way names are stored by the reader; n must not be
// smaller than the length of s.
std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

TEST_F(SkillIniTest, LinesAsTheFileGivesThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // empty: the whole file was read
    std::vector<std::string> log;
    std::function<void(const SkillDefTable&)> check;
  } cases[] = {
      {"keys match by prefix without regard to case", "skill=3\nName=Sword\nskillpoints=4\n", "", {},
       [](const SkillDefTable& d) {
         // "Name=" matches NAME= because only the line's prefix is upper-cased; the value keeps
         // its own case.
         EXPECT_EQ(d[3].Name, Pad("Sword", 20));
         EXPECT_EQ(d[3].SkillPoints, 4);  // SKILLPOINTS= is no SKILL= line
       }},
      {"lines before the first section fill skill 0", "NAME=Nothing\r\nSKILL=2\r\nNAME=Two\r\n", "", {},
       [](const SkillDefTable& d) {
         EXPECT_EQ(d[0].Name, Pad("Nothing", 20));
         EXPECT_EQ(d[2].Name, Pad("Two", 20));
       }},
      {"a section number out of range stops the read, earlier skills stay",
       "SKILL=1\nNAME=One\nSKILL=51\nNAME=Lost\nSKILL=2\nNAME=Two\n", "Skill number outside 0 to 50", {},
       [](const SkillDefTable& d) {
         EXPECT_EQ(d[1].Name, Pad("One", 20));
         // The read stopped at SKILL=51, so skill 2's section was never reached.
         EXPECT_EQ(d[2].Name, "");
       }},
      {"a divisor below 1 is kept and stops the read", "SKILL=5\nDIVISOR=0\nNAME=After\n", "Divisor below 1", {},
       [](const SkillDefTable& d) {
         // DIVISOR=0 is stored before the check raises, and the NAME line after it is never read.
         EXPECT_EQ(d[5].Divisor, 0);
         EXPECT_EQ(d[5].Name, "");
       }},
      {"flag keys ignore their values", "SKILL=1\nUSABLE=0\nSTR=0\nFREESKILLS\nBURDENFACTOR=no\nDIVISOR=2.5\n", "", {},
       [](const SkillDefTable& d) {
         EXPECT_EQ(d[1].Usable, -1);
         EXPECT_EQ(d[1].Strength, 1);
         EXPECT_EQ(d[1].FreeSkill, -1);
         EXPECT_EQ(d[1].BurdenFactor, -1);
         EXPECT_EQ(d[1].Divisor, 2);  // halves go to the even neighbour
         // An untouched skill keeps the default divisor of 1.
         EXPECT_EQ(d[2].Divisor, 1);
       }},
      {"names keep their blanks and are cut to 20; descriptions trimmed and cut to 100",
       "SKILL=1\nNAME=   BOW\nSKILL=2\nNAME=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nDESCRIPTION=  " + std::string(120, 'd') + "  \n",
       "", {},
       [](const SkillDefTable& d) {
         // Leading blanks stay in the name; the trailing blanks come from padding.
         EXPECT_EQ(d[1].Name, Pad("   BOW", 20));
         EXPECT_EQ(d[2].Name, "ABCDEFGHIJKLMNOPQRST");
         // The description is trimmed first, so the 120 d's lose both pairs of blanks and are then
         // cut to 100.
         EXPECT_EQ(d[2].Description, std::string(100, 'd'));
       }},
      {"purposes", "SKILL=1\nPURPOSE=missle\nSKILL=2\nPURPOSE=MISSILE\nSKILL=3\nPurpose= magic \n", "",
       {"WARNING: Init_skills: unknown Purpose: PURPOSE=MISSILE"},
       [](const SkillDefTable& d) {
         // Lower-case "missle" is upper-cased before the comparison.
         EXPECT_EQ(d[1].Purpose, 2);
         // MISSILE is no known purpose: a warning is logged and Purpose stays 0.
         EXPECT_EQ(d[2].Purpose, 0);
         EXPECT_EQ(d[3].Purpose, 3);
       }},
      {"an excluded skill", "SKILL=1\nEXCLUDESKILL3=17\n", "", {},
       [](const SkillDefTable& d) { EXPECT_EQ(d[1].ExcludeSkill(3), 17); }},
      {"an excluded skill without an entry number stops the read", "SKILL=1\nEXCLUDESKILLX=17\nNAME=After\n",
       "Type mismatch", {}, [](const SkillDefTable& d) { EXPECT_EQ(d[1].Name, ""); }},
      {"comments, blank lines and unknown lines", "; a comment\n   \n\nSKILL=1\nCOLOUR=red\n NAME=indented\n", "",
       {"Warning Unnown line in skill.ini : COLOUR=red", "Warning Unnown line in skill.ini :  NAME=indented"},
       [](const SkillDefTable& d) { EXPECT_EQ(d[1].Name, ""); }},
      {"a value that is no number", "SKILL=1\nLEVELREQ=ten\n", "Type mismatch", {}, nullptr},
      {"a value beyond 16 bits", "SKILL=1\nSKILLPOINTS=40000\n", "Overflow", {}, nullptr},
      {"a chain of masteries", "SKILL=1\nMASTERY=2\nSKILL=2\nMASTERY=3\n", "", {},
       [](const SkillDefTable& d) { EXPECT_EQ(d[1].Mastery, 2); }},
      {"masteries that come back round", "SKILL=1\nMASTERY=2\nSKILL=2\nMASTERY=3\nSKILL=3\nMASTERY=1\n",
       "Mastery cycle through skill 1", {}, nullptr},
      {"a skill that is its own mastery", "SKILL=7\nMASTERY=7\n", "Mastery cycle through skill 7", {}, nullptr},
  };
  // The log is cleared for each case, so each case's expected lines are compared on their own.
  for (const Case& c : cases) {
    ClearLog();
    const SkillIniRead read = ReadSkillIni(c.text);
    EXPECT_EQ(read.error, c.error) << c.what;
    EXPECT_EQ(LogLines(), c.log) << c.what;
    // Cases whose only concern is the error give no check.
    if (c.check) c.check(read.defs);
  }
}

TEST_F(SkillIniTest, WellKnownSkillsAreFoundByTrimmedUpperCaseName) {
  struct Case {
    const char* what;
    std::string text;
    std::int16_t meleeDefense, bow, sword;
  } cases[] = {
      {"by name, blanks and case aside", "SKILL=3\nNAME=  sword\nSKILL=11\nNAME=   BOW\n", 0, 11, 3},
      {"hand-to-hand stands in for melee defence", "SKILL=4\nNAME=HAND-TO-HAND COMBAT\n", 4, 0, 0},
      {"a melee defence at any number replaces it",
       "SKILL=4\nNAME=HAND-TO-HAND COMBAT\nSKILL=9\nNAME=MELEE DEFENSE\n", 9, 0, 0},
      {"of two hand-to-hand skills the lower stays",
       "SKILL=4\nNAME=HAND-TO-HAND COMBAT\nSKILL=6\nNAME=Hand-to-Hand Combat\n", 4, 0, 0},
      {"of two skills of one name the higher wins", "SKILL=2\nNAME=SWORD\nSKILL=8\nNAME=SWORD\n", 0, 0, 8},
  };
  for (const Case& c : cases) {
    // Reset so that numbers left by an earlier case cannot satisfy this one, since names that
    // FindWellKnownSkills does not find keep their numbers.
    modPlayer_Reset_Skills();
    const SkillIniRead read = ReadSkillIni(c.text);
    ASSERT_EQ(read.error, "") << c.what;
    FindWellKnownSkills(read.defs);
    EXPECT_EQ(SkillMeleeDefense, c.meleeDefense) << c.what;
    EXPECT_EQ(SkillBow, c.bow) << c.what;
    EXPECT_EQ(SkillSword, c.sword) << c.what;
  }
}

}  // namespace
