/*
 * Tests the membership commands on a world built by FactionTest: inviting and withdrawing, joining
 * from the invitation list, kicking stored and online members, and quitting. After each command it
 * checks what each character was told, plus records, directory entries and member counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "modes/faction_commands.h"
#include "modes/faction_test_fixture.h"
#include "testkit/scripted_random.h"
#include "world/world_maps.h"

namespace {

const std::string kInvited =
    "You have been invited to faction: Red. Type /factionjoin <name> to join a faction or /factionjoin to see a list "
    "of those inviting you.";

// Red (1) is led by Ann on connection 1 from its home at (50, 50); Bob (2)
// belongs to no faction.
class FactionMembershipTest : public FactionTest {
 protected:
  void SetUp() override {
    FactionTest::SetUp();
    // Dry ground that needs no climbing, and the staging area around the
    // start place, where characters of no faction may stand.
    for (std::uint8_t& h : Elevation_Map.Cells()) h = 120;
    // Parcel (5, 5) covers cells 100 to 119 each way, around the start place (100, 100) where the
    // kick and quit tests expect characters.
    Parcel(5, 5).OwnerUUID = -1;
    Faction(1, "Red", 1);
    Member(1, "Ann", 1);
    Member(2, "Bob", 0, 31, 30);
  }
  // Setting the ground back to 0 keeps the raised elevation from carrying into other tests.
  void TearDown() override {
    for (std::uint8_t& h : Elevation_Map.Cells()) h = 0;
    FactionTest::TearDown();
  }
};

// Case and extra spaces are ignored. The first invite fills Bob's invitation slot 1; the same
// command again empties it and tells both sides.
TEST_F(FactionMembershipTest, ASecondInvitationWithdrawsTheFirst) {
  modFaction_Invite(1, "/FACTIONINVITE  bob ");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Player has been invited.", 16}}));
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{kInvited, 16}}));
  EXPECT_EQ(PlayerAt(2).FactionInvite(1), 1);
  modFaction_Invite(1, "/FACTIONINVITE Bob");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Player has been UN-invited.", 16}}));
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"You have been UN-invited to faction: Red.", 16}}));
  EXPECT_EQ(PlayerAt(2).FactionInvite(1), 0);
}

// Each case resets Bob and Red's count of 1, then breaks one condition. Bob must hear nothing
// unless he sent the command, and his invitations must not change.
TEST_F(FactionMembershipTest, InvitationRefusals) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::int16_t sender;
    std::string text;
    std::vector<Text> said;
  } cases[] = {
      {"a plain member", [this] { Member(3, "Cid", 1, 32, 30); }, 3, "/FACTIONINVITE bob",
       {{"Only the leader in the faction can recruit.", 6}}},
      {"ten members, even to withdraw",
       [] {
         // Bob already holds Red's invitation, so this would be a withdrawal, yet the limit still
         // refuses it.
         Factions.at(1).MemberCount = 10;
         PlayerAt(2).FactionInvite(1) = 1;
       },
       1, "/FACTIONINVITE bob", {{"You already have the MAX 10 members.", 6}}},
      {"nobody online of that name", [] { Offline(5, "Eve", 0); }, 1, "/FACTIONINVITE eve",
       {{"Player not found : EVE", 6}}},
      {"an empty name", [] {}, 1, "/FACTIONINVITE ", {{"Player not found : ", 6}}},
      {"a member of a faction", [] { PlayerAt(2).FactionID = 2; }, 1, "/FACTIONINVITE bob",
       {{"Player is already in a faction.", 6}}},
      {"ten invitations waiting",
       [] {
         // All ten slots name faction 3, so there is nothing to withdraw and no slot free.
         for (std::int16_t& invite : PlayerAt(2).FactionInvite) invite = 3;
       },
       1, "/FACTIONINVITE bob", {{"Player has too many invitations.", 6}}},
      {"no faction", [] {}, 2, "/FACTIONINVITE ann", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerAt(2).FactionID = 0;
    for (std::int16_t& invite : PlayerAt(2).FactionInvite) invite = 0;
    Factions.at(1).MemberCount = 1;
    c.setUp();
    const auto before = PlayerAt(2).FactionInvite;
    modFaction_Invite(c.sender, c.text);
    EXPECT_EQ(Coloured(c.sender), c.said);
    EXPECT_TRUE(Said(2).empty() || c.sender == 2);
    EXPECT_EQ(PlayerAt(2).FactionInvite, before);
  }
  // With the world cleared, a command shorter than its 15-character prefix is logged by the guard
  // under the function's name.
  world.Clear();
  modFaction_Invite(1, "/FACTIONINVIT");
  EXPECT_TRUE(Logged("Error_modFaction_Invite : "));
}

// Cid, first in the ranking, passes the invite check but not the kick check, which takes only the
// leader.
TEST_F(FactionMembershipTest, TheTopOfTheRankingMayInviteButNotKick) {
  Member(3, "Cid", 1, 32, 30);
  Factions.at(1).RankUUIDs(1) = 3;
  modFaction_Invite(3, "/FACTIONINVITE bob");
  EXPECT_EQ(Said(3), std::vector<std::string>{"Player has been invited."});
  modFaction_Kick(3, "/FACTIONKICK ann");
  EXPECT_EQ(Said(3), std::vector<std::string>{"Only the leader in the faction can kick."});
}

// Oak sits in slot 2 and Red in slot 5, so the list shows Oak first. "/FACTIONJOIN " with a space
// looks up an empty name.
TEST_F(FactionMembershipTest, JoiningListsTheInvitationsAndTakesTheOneNamed) {
  Faction(2, "Blue Moon", 8, 170, 30);
  Faction(3, "Oak", 9, 170, 170);
  PlayerAt(2).FactionInvite(2) = 3;
  PlayerAt(2).FactionInvite(5) = 1;
  modFaction_Join(2, "/FACTIONJOIN");
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Factions that have invited you:", 1}, {"Oak", 1}, {"Red", 1}}));
  modFaction_Join(2, "/FACTIONJOIN ");
  EXPECT_EQ(Said(2), std::vector<std::string>{"Faction not found : "});
  modFaction_Join(2, "/FACTIONJOIN blue moon");
  EXPECT_EQ(Said(2), std::vector<std::string>{"That faction did not invite you in!"});

  // Every random draw is pinned to 0.0; in Place, a 0.0 draw never moves Bob ahead of an equal
  // level.
  ScriptedRandom draws{0.0};
  modFaction_Join(2, "/FACTIONJOIN  red ");
  const auto texts = Coloured(2);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), (Text{"You have joined faction: Red", 6}));
  const PlayerRecord& bob = PlayerAt(2);
  EXPECT_EQ(bob.FactionID, 1);
  EXPECT_EQ(bob.FactionInvite(5), 0);
  EXPECT_EQ(bob.FactionInvite(2), 3) << "other invitations stay";
  EXPECT_EQ(bob.Image, Factions.at(1).Image);
  EXPECT_EQ(std::vector<int>({bob.Xpos, bob.Ypos, bob.ResXpos, bob.ResYpos, bob.ResZpos}),
            std::vector<int>({50, 50, 50, 50, 0}));
  EXPECT_EQ(PlayerDirectory.at(2).FactionID, 1);
  EXPECT_EQ(Factions.at(1).MemberCount, 2);
  EXPECT_EQ(Factions.at(1).RankUUIDs(2), 2) << "the ranking was rebuilt";

  modFaction_Join(2, "/FACTIONJOIN oak");
  EXPECT_EQ(Said(2), std::vector<std::string>{"You are already in a Faction."});
}

// A monster holds the home cell, so Bob lands within two steps of it, and his resurrect point
// follows him.
TEST_F(FactionMembershipTest, AMemberWhoseHomeCellIsTakenRisesWhereHeLanded) {
  world.Monster(150, 3, 50, 50);
  PlayerAt(2).FactionInvite(1) = 1;
  modFaction_Join(2, "/FACTIONJOIN red");
  const PlayerRecord& bob = PlayerAt(2);
  EXPECT_EQ(std::vector<int>({bob.ResXpos, bob.ResYpos}), std::vector<int>({bob.Xpos, bob.Ypos}));
  EXPECT_NE(std::vector<int>({bob.Xpos, bob.Ypos}), std::vector<int>({50, 50}));
  EXPECT_LE(std::abs(bob.Xpos - 50) + std::abs(bob.Ypos - 50), 2);
}

// At nine members each invite passes the check for fewer than ten, and the three joins take Red to
// 12.
TEST_F(FactionMembershipTest, InvitationsPastTheLimitLetNineMembersBecomeTwelve) {
  Factions.at(1).MemberCount = 9;
  for (std::int16_t c : {2, 3, 4}) {
    if (c != 2) Member(c, "Guest" + std::to_string(c), 0, 30 + c, 30);
    modFaction_Invite(1, "/FACTIONINVITE " + PlayerAt(c).Name.Trimmed());
  }
  EXPECT_EQ(Said(1), std::vector<std::string>(3, "Player has been invited."));
  for (std::int16_t c : {2, 3, 4}) modFaction_Join(c, "/FACTIONJOIN Red");
  EXPECT_EQ(Factions.at(1).MemberCount, 12);
}

// Eve is stored, not online, so she keeps x 61 while her resurrect point moves to the start (100,
// 100).
TEST_F(FactionMembershipTest, KickingWorksOnOfflineMembersAndNeverOnTheLeader) {
  Offline(5, "Eve", 1);
  modFaction_Kick(1, "/FACTIONKICK eve");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You kick the player."});
  const PlayerRecord eve = Current(5);
  EXPECT_EQ(std::vector<int>({eve.FactionID, eve.ResXpos, eve.ResYpos, eve.Image, eve.Xpos}),
            std::vector<int>({0, 100, 100, 0, 61}));
  EXPECT_EQ(PlayerDirectory.at(5).FactionID, 0);
  EXPECT_EQ(Factions.at(1).MemberCount, 1);

  const struct {
    std::string text;
    std::string said;
  } refused[] = {{"/FACTIONKICK ann", "You cannot quit your own faction!"},
                 {"/FACTIONKICK bob", "Player is not in your faction."},
                 {"/FACTIONKICK nobody", "Player not found : NOBODY"}};
  // Naming the leader, a non-member or an unknown name leaves the count at 1.
  for (const auto& c : refused) {
    modFaction_Kick(1, c.text);
    EXPECT_EQ(Said(1), std::vector<std::string>{c.said}) << c.text;
  }
  EXPECT_EQ(PlayerAt(1).FactionID, 1);
  EXPECT_EQ(Factions.at(1).MemberCount, 1);
  world.Clear();
  modFaction_Kick(1, "/FACTIONKIC");
  EXPECT_TRUE(Logged("Error_modFaction_Kick : "));
}

TEST_F(FactionMembershipTest, AnOnlineMemberKickedIsToldAndSentToTheStart) {
  PlayerAt(2).FactionID = 1;
  PlayerDirectory.at(2).FactionID = 1;
  PlayerAt(2).Image = 11;
  modFaction_Kick(1, "/FACTIONKICK bob");
  const auto texts = Coloured(2);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), (Text{"You have been kicked from faction: Red", 6}));
  const PlayerRecord& bob = PlayerAt(2);
  EXPECT_EQ(std::vector<int>({bob.FactionID, bob.Image, bob.Xpos, bob.Ypos}), std::vector<int>({0, 0, 100, 100}));
  EXPECT_EQ(Said(1), std::vector<std::string>{"You kick the player."});
}

// Raising Red's count to 2 matches Bob's hand-made membership, so his quit brings it back to 1.
TEST_F(FactionMembershipTest, TheLeaderCannotQuitAndAMemberLeavesForTheStart) {
  modFaction_Quit(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"You cannot quit your own faction!"});
  modFaction_Quit(2);
  EXPECT_TRUE(Said(2).empty()) << "no faction, no answer";
  PlayerAt(2).FactionID = 1;
  PlayerDirectory.at(2).FactionID = 1;
  PlayerAt(2).Image = 11;
  ++Factions.at(1).MemberCount;
  modFaction_Quit(2);
  const auto said = Said(2);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "You quit the faction.");
  const PlayerRecord& bob = PlayerAt(2);
  EXPECT_EQ(std::vector<int>({bob.FactionID, bob.Image, bob.Xpos, bob.Ypos, bob.ResXpos, bob.ResYpos}),
            std::vector<int>({0, 0, 100, 100, 100, 100}));
  EXPECT_EQ(PlayerDirectory.at(2).FactionID, 0);
  EXPECT_EQ(Factions.at(1).MemberCount, 1);
}

}  // namespace
