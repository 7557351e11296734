/*
 * Tests the message-of-the-day commands on the two global line sets and their dates in the world
 * state. SetUp and TearDown blank both sets, and SetUp zeroes both dates, so no test leaves its
 * lines to another. Listing, setting, cutting, stripping and refusal are checked through the
 * caller's reply lines and the stored raw lines.
 */
#include "commands/info/motd_commands.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "moderation/motd.h"
#include "platform/clock.h"
#include "world/world_state.h"

namespace {

class MotdTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    MotdLines = Blank_Motd();
    AdminMotdLines = Blank_Motd();
    WorldState.MotdDate = 0;
    WorldState.AdminMotdDate = 0;
    c = Character(1, "Hero");
  }
  void TearDown() override {
    MotdLines = Blank_Motd();
    AdminMotdLines = Blank_Motd();
    ChatFixture::TearDown();
  }

  // Stored lines are 200 wide and the answers show them raw, so expectations are padded with
  // blanks to 200.
  static std::string Filled(const std::string& text) { return text + std::string(200 - text.size(), ' '); }

  int c = 0;
};

// "/motd  " trims to the 5 characters of "/MOTD" and so lists too. Lines come in colour 1, and a
// line never set shows as 200 blanks.
TEST_F(MotdTest, TheListingShowsSixFilledLinesToAnyPlayer) {
  MotdLines[2].Assign("Welcome to the isle");
  std::vector<Line> expected;
  for (int i = 0; i < 6; ++i) {
    expected.push_back({"MOTD " + std::to_string(i) + " : " + Filled(i == 2 ? "Welcome to the isle" : ""), 1, 0});
  }
  for (const char* text : {"/MOTD", "/motd  "}) {
    modMisc_MOTD(static_cast<std::int16_t>(c), text);
    EXPECT_EQ(Lines(c), expected) << "a line never set shows as blanks: " << text;
  }
}

TEST_F(MotdTest, AnAdminSetsOneLineAtATime) {
  PlayerAt(1).Admin = -1;
  clock.Advance(3600);
  const std::string longText(250, 'x');
  const struct {
    const char* what;
    std::string text;
    int line;             // the line that changes, -1 for none
    std::string stored;   // what it holds after
    std::string answer;   // "" for none
    int color;
  } cases[] = {
      {"a line", "/MOTD3 Welcome", 3, "Welcome", "MOTD 3 set to: " + Filled("Welcome"), 6},
      {"blanks around the text", "\\motd0    spaced out   ", 0, "spaced out", "MOTD 0 set to: " + Filled("spaced out"), 6},
      {"a long line is cut", "/MOTD5 " + longText, 5, longText.substr(0, 200),
       "MOTD 5 set to: " + longText.substr(0, 200), 6},
      {"the number alone empties the line", "/MOTD1", 1, "", "MOTD 1 set to: " + Filled(""), 6},
      {"no marks that steer a client", "/MOTD2 a@@\\\\//CHANNELCLEAR\\\\@@//b", 2, "aCHANNELCLEARb",
       "MOTD 2 set to: " + Filled("aCHANNELCLEARb"), 6},
      {"past the last line", "/MOTD7 hi", -1, "", "Index out of range", 6},
  };
  for (const auto& k : cases) {
    MotdLines = Blank_Motd();
    MotdLines[1].Assign("old");
    WorldState.MotdDate = 0;
    modMisc_MOTD(static_cast<std::int16_t>(c), k.text);
    EXPECT_EQ(Lines(c), (std::vector<Line>{{k.answer, k.color, 0}})) << k.what;
    if (k.line >= 0) {
      EXPECT_EQ(MotdLines[static_cast<std::size_t>(k.line)].Raw(), Filled(k.stored)) << k.what;
      EXPECT_DOUBLE_EQ(WorldState.MotdDate, platform::Now_Serial()) << k.what;
    } else {
      EXPECT_EQ(MotdLines[1].Value(), "old") << k.what;
      EXPECT_EQ(WorldState.MotdDate, 0) << k.what;
    }
  }
  // Setting the players' lines never touches the administrators' set or its date.
  EXPECT_EQ(AdminMotdLines, Blank_Motd());
  EXPECT_EQ(WorldState.AdminMotdDate, 0);
}

// Without the admin flag, any text longer than "/MOTD" returns silently. With it, a blank or a
// letter right after the keyword fails to parse as the line number, so nothing changes and no line
// is sent.
TEST_F(MotdTest, NoChangeWithoutTheAdminFlagOrWithoutTheLineNumber) {
  MotdLines[3].Assign("kept");
  modMisc_MOTD(static_cast<std::int16_t>(c), "/MOTD3 Mine now");
  EXPECT_TRUE(Texts(c).empty()) << "no reply without the admin flag";
  PlayerAt(1).Admin = -1;
  for (const char* text : {"/MOTD 3 Welcome", "/MOTDx Welcome"}) {
    modMisc_MOTD(static_cast<std::int16_t>(c), text);
    EXPECT_TRUE(Texts(c).empty()) << text;
  }
  EXPECT_TRUE(Logged("Error_modMisc_MOTD : Type mismatch"));
  EXPECT_EQ(MotdLines[3].Value(), "kept");
  EXPECT_EQ(WorldState.MotdDate, 0);
}

TEST_F(MotdTest, TheAdministratorsMessageListsTrimmedLinesAndAnswersInItsOwnColour) {
  AdminMotdLines[0].Assign("Staff meeting at noon");
  modMisc_Admin_MOTD(static_cast<std::int16_t>(c), "/AMOTD");
  EXPECT_EQ(Lines(c), (std::vector<Line>{{"AMOTD 0 : Staff meeting at noon", 1, 0},
                                         {"AMOTD 1 : ", 1, 0},
                                         {"AMOTD 2 : ", 1, 0},
                                         {"AMOTD 3 : ", 1, 0},
                                         {"AMOTD 4 : ", 1, 0},
                                         {"AMOTD 5 : ", 1, 0}}));
  modMisc_Admin_MOTD(static_cast<std::int16_t>(c), "/AMOTD4 Check appeals");
  EXPECT_EQ(Lines(c), (std::vector<Line>{{"AMOTD 4 set to: " + Filled("Check appeals"), 12, 0}}));
  EXPECT_EQ(AdminMotdLines[4].Value(), "Check appeals");
  EXPECT_DOUBLE_EQ(WorldState.AdminMotdDate, platform::Now_Serial());
  EXPECT_EQ(WorldState.MotdDate, 0);
  EXPECT_EQ(MotdLines, Blank_Motd());

  modMisc_Admin_MOTD(static_cast<std::int16_t>(c), "/AMOTD9 x");
  EXPECT_EQ(Lines(c), (std::vector<Line>{{"Index out of range", 6, 0}}));
  modMisc_Admin_MOTD(static_cast<std::int16_t>(c), "/AMOTD 4 x");
  EXPECT_TRUE(Logged("Error_modMisc_Admin_MOTD : Type mismatch"));
  EXPECT_EQ(AdminMotdLines[4].Value(), "Check appeals");
}

}  // namespace
