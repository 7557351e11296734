/*
 * Tests the FACTION report, the FACTIONRANK list and the faction chat against the faction fixture,
 * checking what each connection was sent and in which colour. Red sits in slot 1 with its home at
 * 50,50 and one parcel, so the report heading is fixed apart from the member count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/faction_commands.h"
#include "modes/faction_test_fixture.h"

namespace {

// Red (1) is led by Ann, online on connection 1.
class FactionReportsTest : public FactionTest {
 protected:
  void SetUp() override {
    FactionTest::SetUp();
    Faction(1, "Red", 1);
    Member(1, "Ann", 1);
  }
  // members fills Total Members; Troop Count stays 0 because nothing in the fixture sets it.
  static std::string Heading(int members) {
    return "Faction: Red\r\nLeader: Ann\r\nHome: 50,50\r\nLand Count: 1\r\nTroop Count: 0\r\nTotal Members: " +
           std::to_string(members) + "\r\n\r\nTop 10 Ranks: \r\n";
  }
};

TEST_F(FactionReportsTest, ASmallFactionIsOneReportWithRanksAndMembers) {
  Known(3, "Cid", "C").FactionID = 1;
  PlayerDirectory.at(3).Level = 12;
  Known(4, "Dee", "D", true).FactionID = 1;  // deleted: not listed
  Factions.at(1).MemberCount = 2;
  // Cid is rank 1 and Ann rank 2; Ann's Level 6 is the fixture's default level.
  Factions.at(1).RankUUIDs(1) = 3;
  Factions.at(1).RankUUIDs(2) = 1;
  Factions.at(1).RankUUIDs(4) = 4;  // past the first empty place: not shown
  modFaction_Command(1);
  // The whole report stays under 200 characters, so it arrives as one message in colour 1; members
  // are listed in UUID order, Ann (1) before Cid (3).
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{Heading(2) + "1 : Cid : Level 12\r\n2 : Ann : Level 6\r\n\r\nMembers: "
                                                          "\r\nAnn\r\nCid\r\n",
                                             1}}));
}

TEST_F(FactionReportsTest, NoRankingShowsTheHeadingAloneAndNoFactionIsRefused) {
  modFaction_Command(1);
  // With no ranks the heading runs straight into the blank line before Members.
  EXPECT_EQ(Said(1), std::vector<std::string>{Heading(1) + "\r\nMembers: \r\nAnn\r\n"});
  Member(2, "Bob", 0, 31, 30);
  // Bob is in no faction, so he gets the refusal in colour 6.
  modFaction_Command(2);
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"You are not in a faction!", 6}}));
}

TEST_F(FactionReportsTest, ALongReportArrivesInPiecesPast200Characters) {
  std::string whole = Heading(10);
  std::vector<std::string> names = {"Ann"};
  for (int u = 2; u <= 10; ++u) {
    // Names of 19 or 20 characters, such as "MemberCCCCCCCCCCCC2", make each rank line after Ann's
    // 35 to 38 characters long.
    const std::string name = "Member" + std::string(12, static_cast<char>('A' + u)) + std::to_string(u);
    Known(u, name, "X").FactionID = 1;
    PlayerDirectory.at(u).Level = static_cast<std::int16_t>(u);
    names.push_back(name);
  }
  Factions.at(1).MemberCount = 10;
  for (int i = 1; i <= 10; ++i) Factions.at(1).RankUUIDs(i) = i;
  for (int i = 1; i <= 10; ++i) {
    // Place 1 is Ann at the fixture's level 6; every other place u has the level set above.
    whole += std::to_string(i) + " : " + names[i - 1] + " : Level " + std::to_string(i == 1 ? 6 : i) + "\r\n";
  }
  whole += "\r\nMembers: \r\n";
  for (const std::string& name : names) whole += name + "\r\n";

  modFaction_Command(1);
  const auto pieces = Coloured(1);
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::string& t = pieces[k].text;
    EXPECT_EQ(pieces[k].color, 1);
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
    EXPECT_LE(t.size(), 255u);
    if (k + 1 < pieces.size()) {
      // Every piece except the last passed the 200-character threshold before it was sent.
      EXPECT_GT(t.size(), 200u);
    }
    joined += t;
  }
  EXPECT_EQ(joined, whole);
  EXPECT_EQ(pieces.front().text.rfind(Heading(10) + "1 : Ann : Level 6\r\n", 0), 0u) << "the heading travels with the first ranks";
}

TEST_F(FactionReportsTest, TheRankingListsEveryLiveFactionAndCountsTheDestroyed) {
  // Blue has no land, so it shows as Destroyed yet still counts in the total.
  Faction(3, "Blue", 8, 170, 170).LandCount = 0;
  Known(8, "Bo", "B");
  Factions.at(1).LandCount = 3;
  Factions.at(1).MemberCount = 4;
  modFaction_Rank(1);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Faction Ranking:\r\n", 1},
                                            {"Red : Leader= Ann : Land= 3 : Members= 4", 1},
                                            {"Blue : Leader= Bo : Destroyed", 1},
                                            {"\r\nTotal Factions: 2", 1}}));
  // Shrinking to 0 and growing back to 5 leaves every slot free, so no faction line is sent and
  // the total has no blank line before it.
  Factions.Redim(0, false);
  Factions.Redim(5, false);
  modFaction_Rank(1);
  EXPECT_EQ(Said(1), (std::vector<std::string>{"Faction Ranking:\r\n", "Total Factions: 0"}));
}

TEST_F(FactionReportsTest, TheChatReachesEveryOnlineMemberWithoutInBandMarks) {
  Member(2, "Bob", 1, 31, 30);
  Member(3, "Cid", 2, 32, 30);
  // A monster carrying FactionID 1 has no connection, so it must receive nothing.
  world.Monster(150, 3, 60, 60).FactionID = 1;
  world.Clear();
  modFaction_Send_Chat(1, " hello @@\\\\//there");
  const Text line{"Ann Factionsays:  hello there", 16};
  EXPECT_EQ(Coloured(1), std::vector<Text>{line});
  EXPECT_EQ(Coloured(2), std::vector<Text>{line});
  // Cid is in faction 2 and hears nothing.
  EXPECT_TRUE(Coloured(3).empty());
  EXPECT_TRUE(Logged("Ann Factionsays:  hello there"));

  // The chat reads the player record's FactionID, not the directory's.
  PlayerAt(2).FactionID = 0;
  modFaction_Send_Chat(2, " hi");
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"You are not in a Faction", 6}}));
  // A refused chat reaches no other member.
  EXPECT_TRUE(Coloured(1).empty());
}

}  // namespace
