/*
 * Drives the rule commands as the administrator Keeper (slot 1) and the player Bob (slot 2). It
 * checks numbering by record, the refilling of freed numbers, the growth of the table, and the
 * silent or refused cases.
 */
#include "moderation/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "moderation/message_test_fixture.h"

namespace {

constexpr const char* kChanged = "The In Game Rules have changed. Type /rule to view them.";

class RulesTest : public MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    admin = Player(1, "Keeper");
    PlayerAt(1).Admin = -1;
    player = Player(2, "Bob");
  }
  void Type(int c, std::string text) { modMisc_Text_Command(static_cast<std::int16_t>(c), text); }
  int admin = 0;
  int player = 0;
};

TEST_F(RulesTest, RulesAreNumberedByRecordAndGapsAreRefilled) {
  // The marks inside the third rule are stripped while its double space is kept.
  for (const char* rule : {"Be kind", "No spam", "No  @@\\\\//cheating "}) Type(admin, std::string("/RULEADD ") + rule);
  const std::vector<Line> added = {{"Rule #1 added : Be kind", 16, 0}, {kChanged, 16, 0},
                                   {"Rule #2 added : No spam", 16, 0}, {kChanged, 16, 0},
                                   {"Rule #3 added : No  cheating", 16, 0}, {kChanged, 16, 0}};
  EXPECT_EQ(Lines(admin), added);
  EXPECT_EQ(Said(player), (std::vector<std::string>{kChanged, kChanged, kChanged}));
  EXPECT_NE(WorldState.RulesDate, 0);

  // Cleared so the delete can be seen to stamp the date again; the "@" prefix works as well as
  // "/".
  WorldState.RulesDate = 0;
  Type(admin, "@RULEDEL 2");
  // The deleted text keeps the stored field's padding: 7 characters plus 193 blanks.
  EXPECT_EQ(Lines(admin), (std::vector<Line>{{"Rule 2 deleted : No spam" + std::string(193, ' '), 6, 0},
                                             {kChanged, 16, 0}}));
  EXPECT_NE(WorldState.RulesDate, 0);
  Lines(player);

  Type(player, "/RULES");
  const std::vector<Line> listed = {
      {"The following are the In Game Rules and supplement the User Agreement:", 1, 0},
      {"    Rule #1 : Be kind", 1, 0},
      {"    Rule #3 : No  cheating", 1, 0},
      {"Total In Game Rules: 2", 1, 0}};
  EXPECT_EQ(Lines(player), listed);

  Type(admin, "/RULE");
  // Index 1 skips the header.
  EXPECT_EQ(Said(admin)[1], "    Rule #1 : Be kind  ~~~Keeper" + std::string(14, ' ')) << "the author, padded, for administrators";

  Type(admin, "/RULEADD Be on time");
  // The freed number 2 is the first one handed out again.
  EXPECT_EQ(Said(admin)[0], "Rule #2 added : Be on time");
}

TEST_F(RulesTest, TheTableGrowsByFiveFromTheMiddleOfTheStep) {
  // Rules 1 to 10 fill the table. The 11th grows it to 15 and lands at 13, and the 12th then takes
  // the lowest free record, 11.
  for (int i = 1; i <= 12; ++i) Type(admin, "/RULEADD rule " + std::to_string(i));
  EXPECT_EQ(Rules.Upper(), 15);
  EXPECT_EQ(Rules.at(13).Text.Trimmed(), "rule 11");
  EXPECT_EQ(Rules.at(11).Text.Trimmed(), "rule 12");
}

TEST_F(RulesTest, OutOfRangeEmptyAndBadNumbers) {
  struct Case {
    const char* text;
    std::vector<std::string> answer;
  };
  // The table holds 10 records here, so 0 and 11 are out of range. The free record 4 is still
  // reported deleted, with an empty text, and the change is broadcast.
  const Case cases[] = {
      {"/RULEDEL 0", {"Rule # out of range"}},
      {"/RULEDEL 11", {"Rule # out of range"}},
      {"/RULEDEL 4", {"Rule 4 deleted : ", kChanged}},  // a free record in range
      {"/RULEDEL x", {}},
      {"/RULEADD     ", {}},
      {"/RULEADD", {}},
  };
  for (const Case& c : cases) {
    Type(admin, c.text);
    EXPECT_EQ(Said(admin), c.answer) << c.text;
  }
  EXPECT_TRUE(Logged("Error_modRule_Delete : ")) << Log();
  Type(player, "/RULE");
  // Bob saw only the broadcast from deleting 4.
  EXPECT_EQ(Said(player), (std::vector<std::string>{kChanged, "Total In Game Rules: 0"}));
}

}  // namespace
