/*
 * Checks the stat check answer for every stat form and for the numbers between and past those
 * forms, then the calls that end in the error line. The fixture resets the shared skill table
 * before and after each test. Define fills one skill definition with attribute flags packed as
 * bits. Each call's text is compared whole against the single line the asker receives.
 */
#include "commands/info/stat_check.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "players/attributes.h"
#include "players/skills/skill_defs.h"

namespace {

class StatCheckTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    modPlayer_Reset_Skills();
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    ChatFixture::TearDown();
  }

  // flags bits: 1 STR, 2 DEX, 4 QUICK, 8 INTEL, 16 WISDOM; each set bit becomes a flag of 1 and
  // each clear bit a flag of 0.
  static void Define(int s, const std::string& name, int flags, int divisor, int mastery) {
    SkillDef& d = SkillDefs.at(s);
    d.Name = name;
    d.Strength = flags & 1 ? 1 : 0;
    d.Dexterity = flags & 2 ? 1 : 0;
    d.Quickness = flags & 4 ? 1 : 0;
    d.Intel = flags & 8 ? 1 : 0;
    d.Wisdom = flags & 16 ? 1 : 0;
    d.Divisor = static_cast<std::int16_t>(divisor);
    d.Mastery = static_cast<std::int16_t>(mastery);
  }
};

// Prices come from the same XP formula the command uses, so the expected texts hold whatever that
// formula returns.
std::string Needed(int raises) { return std::to_string(modPlayer_Calc_Needed_XP(static_cast<std::int16_t>(raises), 0)); }

TEST_F(StatCheckTest, EachStatNumberAnswersItsBreakdown) {
  const int c = Character(1, "Hero");
  enum { STR = 1, DEX = 2, QUICK = 4, INTEL = 8, WIS = 16 };
  // The trailing blanks check that the shown name is trimmed before it is upper-cased.
  Define(4, "Sword               ", STR | DEX, 4, 7);
  Define(7, "Blades", STR, 2, 0);
  Define(9, "Lore", STR | DEX | QUICK | INTEL | WIS, 3, 0);
  // Skill 50 names itself as mastery, so its raises are added twice: 1 + 4 + 4 = 9.
  Define(50, "Last", WIS, 1, 50);
  PlayerRecord& p = PlayerAt(1);
  p.Skill[4] = {.Base = 10, .Raised = 5, .Exp = 123};
  p.Skill[7].Raised = 2;  // the mastery's raises count in the sword's value
  p.Skill[0].Raised = 1;  // a skill without a mastery adds skill 0's
  p.Skill[9] = {.Base = 30, .Raised = 0, .Exp = 9};
  p.Skill[50] = {.Base = 1, .Raised = 4, .Exp = 0};
  // Distinct raise counts, so a counter read for the wrong stat shows.
  p.LifeRaises = 3;
  p.StaminaRaises = 0;
  p.ManaRaises = 5;
  p.Strength = 40;
  p.StrengthRaises = 1;
  p.Dexterity = 41;
  p.DexterityRaises = 2;
  p.Quickness = 42;
  p.QuicknessRaises = 4;
  p.Intelligence = 43;
  p.IntelligenceRaises = 6;
  p.Wisdom = 44;
  p.WisdomRaises = 7;
  ASSERT_NE(Needed(3), Needed(5)) << "the fixture needs prices that differ";

  const std::string tail = " XP til next raise";
  const struct {
    int stat;
    std::string text;
  } cases[] = {
      {4, "SWORD : Normal = 17 : Base = ( STR + DEX ) / 4 : 123" + tail},
      {7, "BLADES : Normal = 3 : Base = ( STR ) / 2 : 0" + tail},
      {9, "LORE : Normal = 31 : Base = ( STR + DEX + QUICK + INTEL + WISDOM ) / 3 : 9" + tail},
      {50, "LAST : Normal = 9 : Base = ( WISDOM ) / 1 : 0" + tail},
      {100, "LIFE : " + Needed(3) + tail},
      {101, "STAMINA : " + Needed(0) + tail},
      {102, "MANA : " + Needed(5) + tail},
      {103, "STRENGTH : Normal = 40 : " + Needed(1) + tail},
      {104, "DEXTERITY : Normal = 41 : " + Needed(2) + tail},
      {105, "QUICKNESS : Normal = 42 : " + Needed(4) + tail},
      {106, "INTELLIGENCE : Normal = 43 : " + Needed(6) + tail},
      {107, "WISDOM : Normal = 44 : " + Needed(7) + tail},
      {51, tail},
      {99, tail},
      {108, tail},
      {255, tail},
  };
  // Each call must leave exactly one line for the asker. 51, 99, 108 and 255 fall outside every
  // form and get the closing words alone.
  for (const auto& k : cases) {
    modMisc_Send_Stat_Check(static_cast<std::int16_t>(c), static_cast<std::int16_t>(k.stat));
    EXPECT_EQ(Lines(c), (std::vector<Line>{{k.text, 6, 0}})) << "stat " << k.stat;
  }
  // None of the cases above may reach the error path.
  EXPECT_FALSE(Logged("Error_modMisc_Send_Stat_Check"));
}

TEST_F(StatCheckTest, AMasteryOutsideTheSkillsAndAMissingCharacterEndInTheErrorLine) {
  const int c = Character(1, "Hero");
  // 51 and -1 sit just outside the skill table, so the mastery check refuses them before the
  // record's skills are read, and no text reaches the asker.
  for (const int mastery : {51, -1}) {
    Define(4, "Sword", 1, 4, mastery);
    modMisc_Send_Stat_Check(static_cast<std::int16_t>(c), 4);
    EXPECT_TRUE(Texts(c).empty()) << "mastery " << mastery;
  }
  // A logged-on connection without a character: its lookup fails inside the same guard, even for
  // stat 100, which needs no skill definition.
  const int none = Connection(ClientLoggedOn, 2);
  modMisc_Send_Stat_Check(static_cast<std::int16_t>(none), 100);
  EXPECT_TRUE(Texts(none).empty());
  EXPECT_TRUE(Logged("Error_modMisc_Send_Stat_Check : Subscript out of range"));
  // Each failed call must log exactly one error line: two masteries plus the missing character
  // make 3.
  int lines = 0;
  for (std::size_t at = Log().find("Error_modMisc_Send_Stat_Check : "); at != std::string::npos;
       at = Log().find("Error_modMisc_Send_Stat_Check : ", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3);
}

}  // namespace
