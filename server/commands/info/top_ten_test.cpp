/*
 * Tests the top ten command against a small player directory. It covers who may rank, how ties and
 * values of zero or below are ordered, how the answer is split into pieces, which directory value
 * each word or number reads, and which inputs are refused or fail. Before each test the fixture
 * resets the skill table, creates the asking character and empties the directory. Entry marks one
 * entry in use with a name and a level, and Ask runs the command and returns the lines the asker
 * got.
 */
#include "commands/info/top_ten.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "players/skills/skill_defs.h"

namespace {

class TopTenCommandTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    modPlayer_Reset_Skills();
    asker = Character(1, "Asker");
    PlayerDirectory.Redim(40, false);  // entries 0..40, none in use
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    ChatFixture::TearDown();
  }

  DirectoryEntry& Entry(int u, const std::string& name, int level = 1) {
    DirectoryEntry& e = PlayerDirectory.at(u);
    e.InUse = -1;
    e.Name.Assign(name);
    e.Level = static_cast<std::int16_t>(level);
    return e;
  }

  std::vector<Line> Ask(const std::string& text) {
    modMisc_TopTen(static_cast<std::int16_t>(asker), text);
    return Lines(asker);
  }

  int asker = 0;
};

TEST_F(TopTenCommandTest, RanksByValueWithTiesInDirectoryOrderAndLeavesOutWhoMayNotRank) {
  Entry(3, "Cara").Stats[100] = 20;
  Entry(5, "Abe").Stats[100] = 35;
  Entry(6, "Tie").Stats[100] = 20;  // ties with Cara: the lower number stays first
  Entry(8, "Boss", 500).Stats[100] = 99;
  Entry(9, "Gone").Stats[100] = 80;
  PlayerDirectory.at(9).Deleted = -1;
  Entry(10, "Zero").Stats[100] = 0;
  Entry(11, "Below").Stats[100] = -4;
  Entry(12, "Almost", 499).Stats[100] = 21;
  PlayerDirectory.at(14).Stats[100] = 70;  // never in use
  Entry(15, "Tie").Stats[100] = 20;
  // Expected order: Abe 35, then Almost 21 at level 499, then the three 20s as entries 3, 6 and
  // 15. Boss at level 500, the deleted Gone, Zero, Below and the unused entry 14 stay out.
  EXPECT_EQ(Ask("/TOPTEN level"),
            (std::vector<Line>{{"Topten LEVEL :: Abe-35, Almost-21, Cara-20, Tie-20, Tie-20, ", 12, 0}}));
}

TEST_F(TopTenCommandTest, OnlyTheBestTenAreSentInPiecesOfAboutTwoHundredCharacters) {
  // Twelve entries with 20-letter names: each adds 25 characters, so the
  // first piece goes out after the eighth.
  std::vector<std::string> names;
  // Names are 19 repeated letters plus x, 20 characters in all, with values 11 through 22. Entry
  // 12 ranks first, and entries 1 and 2 fall outside the ten.
  for (int u = 1; u <= 12; ++u) {
    names.push_back(std::string(19, static_cast<char>('A' + u - 1)) + "x");
    Entry(u, names.back()).Stats[104] = static_cast<std::int16_t>(10 + u);
  }
  std::string first = "Topten STRENGTH :: ";
  // 19 header characters plus 8 entries of 25 make 219, past 200, while 7 entries make only 194.
  // So the first piece ends at entry 5, and the second holds entries 4 and 3.
  for (int u = 12; u >= 5; --u) first += names[u - 1] + "-" + std::to_string(10 + u) + ", ";
  const std::string second = names[3] + "-14, " + names[2] + "-13, ";
  ASSERT_GT(first.size(), 200u);
  EXPECT_EQ(Ask("/TOPTEN strength"), (std::vector<Line>{{first, 12, 0}, {second, 12, 0}}));
}

TEST_F(TopTenCommandTest, EachWordAndSkillReadsItsOwnRankingValue) {
  SkillDefs.at(4).Name = "Sword               ";
  SkillDefs.at(12).Name = "Bow";
  DirectoryEntry& e = Entry(2, "Ranked");
  // Each value is 1000 plus its index, so the shown value tells which index was read.
  for (int i = 1; i <= 200; ++i) e.Stats[i] = static_cast<std::int16_t>(1000 + i);
  const struct {
    const char* arg;
    const char* shown;
    int stat;
  } cases[] = {
      {"sword", "SWORD", 4},          {"  Bow  ", "BOW", 12},         {"4", "4", 4},
      {"LEVEL", "LEVEL", 100},        {"life", "LIFE", 101},          {"Stamina", "STAMINA", 102},
      {"MANA", "MANA", 103},          {"STRENGTH", "STRENGTH", 104},  {"DEXTERITY", "DEXTERITY", 105},
      {"QUICKNESS", "QUICKNESS", 106}, {"INTELLIGENCE", "INTELLIGENCE", 107}, {"WISDOM", "WISDOM", 108},
      {"150", "150", 150},            {"200", "200", 200},
  };
  // A skill name matches in any case with blanks trimmed. A number is taken as given and shown as
  // typed, and 150 shows that a number up to 200 reads the directory even with no word for it.
  for (const auto& k : cases) {
    EXPECT_EQ(Ask(std::string("/TOPTEN ") + k.arg),
              (std::vector<Line>{{std::string("Topten ") + k.shown + " :: Ranked-" + std::to_string(1000 + k.stat) + ", ",
                                  12, 0}}))
        << k.arg;
  }
}

TEST_F(TopTenCommandTest, UnknownWordsAreRefusedAndNumbersPastTheValuesFailBeforeAnyAnswer) {
  Entry(2, "Ranked").Stats[100] = 5;
  // 0 is refused like an unknown word, and LEVELS is not taken for LEVEL, since only the whole
  // word matches.
  for (const char* text : {"/TOPTEN axes", "/TOPTEN 0", "/TOPTEN LEVELS"}) {
    EXPECT_EQ(Ask(text), (std::vector<Line>{{"Skill/atrib not found", 6, 0}})) << text;
  }
  EXPECT_FALSE(Logged("Error_modMisc_TopTen"));
  // 201 and -1 pass the lookup but fail the range check. The bare command has nothing past its 8
  // characters and fails with the invalid argument error instead.
  for (const char* text : {"/TOPTEN 201", "/TOPTEN -1", "/TOPTEN"}) {
    EXPECT_TRUE(Ask(text).empty()) << text;
  }
  EXPECT_TRUE(Logged("Error_modMisc_TopTen : Subscript out of range"));
  EXPECT_TRUE(Logged("Error_modMisc_TopTen : Invalid procedure call or argument")) << "a text with no argument";
}

}  // namespace
