/*
 * Tests the team commands on the conquest fixture: the shop table's contents, the TEAMBUY listing
 * and purchase rules, the TEAM report, TEAMGOTO orders to troops and the team chat. Replies are
 * read back per connection with Texts and compared as Told lines, and error lines are checked
 * through Logged and Logged_Starting.
 */
#include "modes/conquest_commands.h"

#include <string>
#include <vector>

#include "modes/conquest_shop.h"
#include "modes/conquest_test_fixture.h"
#include "monsters/monster_record.h"

namespace {

using view_test::Said;
using view_test::Told;

class ConquestCommandsTest : public ConquestTest {
 public:
  void SetUp() override {
    ConquestTest::SetUp();
    // The creature table starts empty, so Troop numbers its records upward from the table's end
    // without leftovers from another test.
    Monsters.Redim(0, false);
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    ConquestTest::TearDown();
  }
  // Every item the shop sells, named after its number.
  void Define_Shop_Items() {
    for (const ConquestBuyItem& e : ConquestBuyList) {
      // The two trailing blanks show that the listing and the purchase notice trim the name; the
      // replies read "Item 205" with no blanks.
      if (e.InUse != 0) world.Definition(e.ItemDefID).Name.Assign("Item " + std::to_string(e.ItemDefID) + "  ");
    }
  }
  // A creature of the team in slot, following leader (0: in home mode).
  void Troop(std::int16_t slot, std::int16_t team, std::int16_t leader) {
    PlayerRecord& p = world.Monster(slot, 3, 140, slot - 60);
    p.ConquestTeam = team;
    // Grows the creature table by one record, keeping the earlier ones, and links the slot to it.
    // Home (5, 6) is the mark that later checks compare against to see a troop left untouched.
    const int m = Monsters.Upper() + 1;
    Monsters.Redim(m, true);
    Monsters.at(m).Active = -1;
    Monsters.at(m).Mode = leader != 0 ? MonsterModeFollow : MonsterModeHome;
    Monsters.at(m).Leader = leader;
    Monsters.at(m).HomeX = 5;
    Monsters.at(m).HomeY = 6;
    p.MonsterIndex = static_cast<std::int16_t>(m);
  }
};

TEST_F(ConquestCommandsTest, TheShopHoldsItsFiftyFiveEntries) {
  int used = 0;
  // A used entry is marked -1 and an empty one 0. Entries are looked up by number minus one, so
  // shop number 1 is ConquestBuyList.at(0).
  for (const ConquestBuyItem& e : ConquestBuyList) used += e.InUse == -1 ? 1 : 0;
  EXPECT_EQ(used, 55);
  struct Case {
    int number;
    std::int16_t item;
    std::int32_t quantity, cost;
  };
  const Case cases[] = {{1, 203, 5, 50},   {3, 205, 1, 10},   {14, 634, 5, 50},  {19, 217, 1, 50},  {35, 705, 1, 250},
                        {51, 301, 100, 50}, {92, 379, 1, 500}, {106, 385, 4, 100}, {112, 314, 5, 100}};
  for (const Case& c : cases) {
    const ConquestBuyItem& e = ConquestBuyList.at(c.number - 1);
    EXPECT_EQ((std::vector<int>{e.InUse, e.ItemDefID, e.Quantity, e.Cost}),
              (std::vector<int>{-1, c.item, c.quantity, c.cost}))
        << c.number;
  }
  // Numbers between used entries are empty too; 299 shows that the table reaches at least that
  // far.
  for (int empty : {20, 29, 36, 113, 299}) EXPECT_EQ(ConquestBuyList.at(empty - 1).InUse, 0) << empty;
}

TEST_F(ConquestCommandsTest, TheListLeavesOutBoughtNumbers) {
  Define_Shop_Items();
  PlayerRecord& p = Online(5, "Ann", 1);
  // A nonzero mark in KnownSpells at a shop number hides that number. Hiding numbers 1 and 2
  // leaves 53 of the 55 entries, plus the header line, for 54 replies that start at number 3.
  p.KnownSpells.at(1) = 1;
  p.KnownSpells.at(2) = 7;  // a spell flag hides the number as well
  modConquest_Buy(5, "/TEAMBUY");
  const auto told = Texts(5);
  ASSERT_EQ(told.size(), 54u);
  EXPECT_EQ(told[0], Told("Buyable items (number, cost, name, quantity):\r\n", 1));
  EXPECT_EQ(told[1], Told("3 : 10 : Item 205 : 1", 1));
  EXPECT_EQ(told.back(), Told("112 : 100 : Item 314 : 5", 1));
}

TEST_F(ConquestCommandsTest, AnEntryWhoseItemIsMissingIsLeftOutOfTheList) {
  world.Definition(203).Name.Assign("Grenade");
  world.Definition(204).Name.Assign("Vest");  // the table ends at 204: the rest are not there
  Online(5, "Ann", 1);
  modConquest_Buy(5, "/TEAMBUY");
  EXPECT_EQ(Texts(5), (std::vector<Said>{Told("Buyable items (number, cost, name, quantity):\r\n", 1),
                                          Told("1 : 50 : Grenade : 5", 1), Told("2 : 50 : Vest : 1", 1)}));
  // Each of the other 53 entries raises while it is listed and leaves its own error line, yet the
  // listing goes on with the remaining entries.
  EXPECT_EQ(Logged_Starting("Error_modConquest_Buy : "), 53);
}

TEST_F(ConquestCommandsTest, APurchaseIsTestedForItsEntryThePointsAndThenTheMark) {
  Define_Shop_Items();
  struct Case {
    const char* text;
    std::int32_t spendable;
    std::uint8_t mark;  // byte 3 before
    std::vector<Said> told;
    std::int32_t after;
    std::uint8_t markAfter;
  };
  // Number 3 costs 10, so 12 spendable leaves 2 and exactly 10 leaves 0. With 9 the refusal comes
  // even when the mark is already 1, because the points are checked first. Only a mark of 1 counts
  // as owned: a mark of 2 still buys, and the mark becomes 1. "2.5" buys number 2 for 50 and
  // leaves byte 3 alone. Number 20 is an empty entry and gets an answer, while 0, 300, -3, a blank
  // and a word get none.
  const Case cases[] = {
      {"/TEAMBUY 3", 12, 0, {Told("You purchased Item 205. It will be available at next resurrection.", 6)}, 2, 1},
      {"/TEAMBUY 3", 10, 0, {Told("You purchased Item 205. It will be available at next resurrection.", 6)}, 0, 1},
      {"/TEAMBUY 3", 9, 0, {Told("You need more points to buy that item.", 6)}, 9, 0},
      {"/TEAMBUY 3", 9, 1, {Told("You need more points to buy that item.", 6)}, 9, 1},
      {"/TEAMBUY 3", 50, 1, {Told("You already have that item.", 6)}, 50, 1},
      {"/TEAMBUY 3", 50, 2, {Told("You purchased Item 205. It will be available at next resurrection.", 6)}, 40, 1},
      {"/TEAMBUY 2.5", 50, 0, {Told("You purchased Item 204. It will be available at next resurrection.", 6)}, 0, 0},
      {"/TEAMBUY 20", 500, 0, {Told("There is no item for that ID.", 6)}, 500, 0},
      {"/TEAMBUY 0", 500, 0, {}, 500, 0},
      {"/TEAMBUY 300", 500, 0, {}, 500, 0},
      {"/TEAMBUY -3", 500, 0, {}, 500, 0},
      {"/TEAMBUY ", 500, 0, {}, 500, 0},
      {"/TEAMBUY three", 500, 0, {}, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerRecord& p = Online(5, "Ann", 1);
    p.KnownSpells = {};
    p.ConquestSpendable = c.spendable;
    p.ConquestPoints = 77;
    p.KnownSpells.at(3) = c.mark;
    world.Clear();
    modConquest_Buy(5, c.text);
    EXPECT_EQ(Texts(5), c.told);
    EXPECT_EQ(p.ConquestSpendable, c.after);
    EXPECT_EQ(p.ConquestPoints, 77) << "earned points are never spent";
    EXPECT_EQ(p.KnownSpells.at(3), c.markAfter);
  }
  EXPECT_EQ(Logged_Starting("Error_modConquest_Buy : "), 0);
  // A number past the 16-bit range ends in the error line, with no answer.
  world.Clear();
  modConquest_Buy(5, "/TEAMBUY 99999");
  EXPECT_TRUE(Texts(5).empty());
  EXPECT_TRUE(Logged("Error_modConquest_Buy : Overflow"));
}

TEST_F(ConquestCommandsTest, TheTeamReportNamesTheTeamItsFlagsAndItsMembers) {
  // Only team 2's stages and the neutral stage are defined; each flag's Data3 comes from its stage
  // and decides whose flag it is.
  Stage(kNeutral, 0, 0, 0);
  Stage(kFlag[2] + 3, 0, 0, 2);
  Stage(kFlag[2], 0, 0, 2);
  Flag(kFlag[2], 170, 30);
  Flag(kFlag[2] + 3, 100, 170);
  Flag(kNeutral, 100, 100);
  PlayerRecord& me = Online(5, "Ann", 2);
  me.ConquestPoints = 120;
  me.ConquestSpendable = 30;
  Online(6, "Bob", 2);
  Online(7, "Cid", 3);
  // Dan sits in slot 150 but is reached through connection 8, the index Texts is read with. The
  // creature in slot 151 has team 2 but no connection, so it is not a member.
  Online(150, "Dan", 2, 61, 61, 0, 8);
  world.Monster(151, 3, 62, 62).ConquestTeam = 2;
  PlayerRecord& admin = Online(9, "Boss", 0);
  admin.Admin = -1;
  world.Clear();
  modConquest_Team_Command(5);
  // Flags are listed x first, so (100,170) comes before (170,30). Cid of team 3 and the creature
  // are missing from the members.
  EXPECT_EQ(Texts(5), (std::vector<Said>{Told("TEAM: BLUE   Points:120   Spendable:30", 4),
                                          Told("You have 2 flag(s). (100,170) (170,30) ", 4),
                                          Told("Members: Ann, Bob, Dan, ", 4)}));
  world.Clear();
  // The administrator has team 0, so he is reported as NOBODY and the neutral flag, owned by team
  // 0, counts as his.
  modConquest_Team_Command(9);
  EXPECT_EQ(Texts(9), (std::vector<Said>{Told("TEAM: NOBODY   Points:0   Spendable:0", 4),
                                          Told("You have 1 flag(s). (100,100) ", 4), Told("Members: Boss, ", 4)}));
}

TEST_F(ConquestCommandsTest, TroopsFollowingTheSpeakerAreSentToThePlaceHeldOnTheMap) {
  Online(5, "Ann", 1);
  Troop(110, 1, 5);
  Troop(111, 1, 5);
  Troop(112, 1, 6);  // follows another
  Troop(113, 2, 5);  // of another team
  Troop(114, 1, 0);  // at home
  Troop(60, 1, 5);   // a creature in a low slot follows him too
  struct Case {
    const char* text;
    int x, y;
  };
  // With MAPSIZE 200 the coordinates are clamped to 1..199 and 12.6 rounds to 13. Each case
  // expects the three followers 110, 111 and 60 to be moved.
  const Case cases[] = {{"/TEAMGOTO 40,50", 40, 50}, {"/TEAMGOTO 0,250", 1, 199}, {"/TEAMGOTO -9, 12.6", 1, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int s : {110, 111, 60}) {
      // The previous case left these troops at home, so they are set back to following before each
      // order.
      Monsters.at(PlayerAt(s).MonsterIndex).Mode = MonsterModeFollow;
    }
    world.Clear();
    modConquest_Goto_Command(5, c.text);
    EXPECT_EQ(Texts(5), (std::vector<Said>{Told("3 troops sent to " + std::to_string(c.x) + ", " +
                                                     std::to_string(c.y), 4)}));
    for (int s : {110, 111, 60}) {
      const MonsterRecord& m = Monsters.at(PlayerAt(s).MonsterIndex);
      EXPECT_EQ((std::vector<int>{m.Mode, m.HomeX, m.HomeY}), (std::vector<int>{MonsterModeHome, c.x, c.y})) << s;
    }
    for (int s : {112, 113, 114}) {
      const MonsterRecord& m = Monsters.at(PlayerAt(s).MonsterIndex);
      EXPECT_EQ((std::vector<int>{m.HomeX, m.HomeY}), (std::vector<int>{5, 6})) << s;
    }
  }
  world.Clear();
  // Every follower is now at home, so the order finds none and reports 0.
  modConquest_Goto_Command(5, "/TEAMGOTO 40,50");
  EXPECT_EQ(Texts(5), (std::vector<Said>{Told("0 troops sent to 40, 50", 4)}));
  // No place, a missing y or letters make the coordinate parse raise: one error line and no reply.
  for (const char* bad : {"/TEAMGOTO", "/TEAMGOTO 40", "/TEAMGOTO a,b"}) {
    world.Clear();
    modConquest_Goto_Command(5, bad);
    EXPECT_TRUE(Texts(5).empty()) << bad;
    EXPECT_EQ(Logged_Starting("Error_modConquest_Goto_Command : "), 1) << bad;
  }
}

TEST_F(ConquestCommandsTest, TeamChatReachesTheWholeTeamAndTheLog) {
  Online(5, "Ann", 1);
  Online(6, "Bob", 1);
  Online(7, "Cid", 2);
  Online(150, "Dan", 1, 61, 61, 0, 8);
  world.Monster(151, 3, 62, 62).ConquestTeam = 1;
  world.Clear();
  // The backslash and at-sign marks are stripped, leaving " hold the north flag"; the leading
  // blank stays.
  modConquest_Send_Chat(5, " hold the \\\\@@//north@@\\\\// flag");
  const std::vector<Said> line = {Told("Ann Teamsays:  hold the north flag", 4)};
  EXPECT_EQ(Texts(5), line);
  EXPECT_EQ(Texts(6), line);
  // Dan of team 1 is reached through connection 8. The team-1 creature in slot 151 has no
  // connection and gets nothing.
  EXPECT_EQ(Texts(8), line);
  EXPECT_TRUE(Texts(7).empty());
  EXPECT_TRUE(Logged("Ann Teamsays:  hold the north flag"));

  world.Clear();
  modConquest_Send_Team_Message(1, "Your flag at (30, 30) is under attack!");
  // A team notice goes out as given, in another colour than the chat line, and only to the team's
  // online members.
  EXPECT_EQ(Texts(6), (std::vector<Said>{Told("Your flag at (30, 30) is under attack!", 5)}));
  EXPECT_TRUE(Texts(7).empty());
}

}  // namespace
