// Choosing the tribunal and the prestige ranking, the membership test, the
// tribunal chat, the notices and the two lists anyone may ask for.
#include "modes/tribunal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/tribunal_commands.h"
#include "core/transport/send.h"
#include "modes/tribunal_test_fixture.h"
#include "protocol/text_colors.h"
#include "testkit/scripted_random.h"

namespace {

using Texts = std::vector<std::string>;
using Uuids = std::vector<std::int32_t>;

// Descending experience (100000 - k) puts UUID first + k at place k + 1, and each candidate has
// its own account.
class TribunalSelection : public TribunalTest {
 protected:
  // n candidates of their own accounts, UUIDs first..first + n - 1, by
  // descending experience, so that a candidate's place is uuid - first + 1.
  static void Candidates(int n, std::int32_t first = 101) {
    for (int k = 0; k < n; ++k)
      Candidate(first + k, "Cand" + std::to_string(k + 1), "ACC" + std::to_string(k + 1), 100000 - k);
  }
};

// Each case changes one field of candidate 7 and checks both member place 1 and ranking place 1.
// Last online at midnight three days back still counts, while one second earlier does not.
// TribunalValue 30 is too few, and the fixture's 31 is enough. Level 499 passes and 500 fails.
// Deleted or unused entries are excluded.
TEST_F(TribunalSelection, OnlyRecentPlayersBelowLevel500WithMoreThan30MinutesAreCandidatesAndRanked) {
  const struct {
    const char* what;
    void (*change)(DirectoryEntry&);
    bool chosen;
  } cases[] = {
      {"as made", [](DirectoryEntry&) {}, true},
      {"last online three days ago at midnight", [](DirectoryEntry& e) { e.LastOnline = Today() - 3; }, true},
      {"last online just before that", [](DirectoryEntry& e) { e.LastOnline = Today() - 3 - 1.0 / 86400; }, false},
      {"four days ago", [](DirectoryEntry& e) { e.LastOnline = Today() - 4 + 0.5; }, false},
      {"30 minutes last run", [](DirectoryEntry& e) { e.TribunalValue = 30; }, false},
      {"level 499", [](DirectoryEntry& e) { e.Level = 499; }, true},
      {"level 500", [](DirectoryEntry& e) { e.Level = 500; }, false},
      {"deleted", [](DirectoryEntry& e) { e.Deleted = -1; }, false},
      {"no record", [](DirectoryEntry& e) { e.InUse = 0; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerDirectory.Redim(200, false);
    c.change(Candidate(7, "Sage", "SAGEACC", 500, 40));
    modTribunal_Process();
    EXPECT_EQ(TribunalMembers.at(1), c.chosen ? 7 : 0);
    EXPECT_EQ(PrestigeRanking.at(1), c.chosen ? 7 : 0);
  }
}

// When nobody qualifies, member 9 in place 3 is wiped, so all five places become 0. The log says
// none were selected, and no global announcement is made.
TEST_F(TribunalSelection, NobodyQualifiesAndNothingIsAnnounced) {
  TribunalMembers.at(3) = 9;
  Candidate(9, "Old", "OLD", 10).LastOnline = Today() - 10;
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{0, 0, 0, 0, 0}));
  EXPECT_TRUE(Logged("Tribunal Members: <none selected>"));
  EXPECT_FALSE(Logged("A new Tribunal"));
}

// With five or fewer candidates all are taken in experience order (30, 20, 10 give UUIDs 6, 8, 5),
// with no account check, so SHARED and "shared " both serve. No announcement is made, and the
// online character's mark is left as it was.
TEST_F(TribunalSelection, FiveOrFewerAreAllChosenWhateverTheirAccounts) {
  Candidate(5, "Ann", "SHARED", 10);
  Candidate(6, "Bea", "shared ", 30);
  Candidate(8, "Cid", "OTHER", 20);
  PlayerRecord& online = Walker(2, "Dan", 50, 50);
  online.Tribunal = -1;  // a mark no pass of five or fewer touches
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{6, 8, 5, 0, 0}));
  EXPECT_TRUE(Logged("Tribunal Members: Bea, Cid, Ann, "));
  EXPECT_FALSE(Logged("A new Tribunal"));
  EXPECT_EQ(online.Tribunal, -1);
}

// Accounts "Main" and " MAIN" count as one account, so only the highest-experience character, UUID
// 20, is chosen. Its time of 13*3600 + 5*60 + 9 seconds into the day prints as 1:05:09 PM, and the
// announcement goes out globally.
TEST_F(TribunalSelection, OfEightCandidatesOfOneAccountOnlyTheFirstIsChosenAndAnnounced) {
  for (int k = 0; k < 8; ++k) Candidate(20 + k, "Alt" + std::to_string(k), k % 2 ? "Main" : " MAIN", 1000 - k);
  PlayerDirectory.at(20).LastOnline = Today() + (13 * 3600 + 5 * 60 + 9) / 86400.0;
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{20, 0, 0, 0, 0}));
  EXPECT_TRUE(Logged("Tribunal Members: Alt0(3/15/2011 1:05:09 PM)"));
  EXPECT_TRUE(Logged("Global: A new Tribunal has been selected! Alt0(3/15/2011 1:05:09 PM)"));
}

// A last-online time of exactly midnight prints the date alone, while any other time adds a
// 12-hour clock time; the sixth candidate misses the five places.
TEST_F(TribunalSelection, TheAnnouncementNamesEveryMemberWithTheDateAloneAtMidnight) {
  Candidates(6);
  PlayerDirectory.at(101).LastOnline = Today();
  PlayerDirectory.at(102).LastOnline = Today() - 1 + 0.25;  // 6 in the morning
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{101, 102, 103, 104, 105}));
  EXPECT_TRUE(Logged("Tribunal Members: Cand1(3/15/2011), Cand2(3/14/2011 6:00:00 AM), Cand3(3/15/2011 12:00:00 PM), "
                     "Cand4(3/15/2011 12:00:00 PM), Cand5(3/15/2011 12:00:00 PM)"));
}

// With equal experience, candidates keep ascending directory (UUID) order, so 3, 9, 12, 18 and 27
// are taken and 30 and 44 are not.
TEST_F(TribunalSelection, EqualExperienceKeepsDirectoryOrder) {
  for (std::int32_t u : {30, 12, 18, 44, 9, 27, 3}) Candidate(u, "Even" + std::to_string(u), "A" + std::to_string(u), 777);
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{3, 9, 12, 18, 27}));
}

// Mode 1 takes place 1, then after each choice passes over a tenth of the candidate count. 30
// candidates give a skip of 3 and a step of 4, and 15 and 35 give steps of 3 and 5.
TEST_F(TribunalSelection, SpreadModePassesOverATenthOfTheListAfterEachChoice) {
  Settings.TRIBUNALMODE = 1;
  const struct {
    int candidates;
    Uuids places;
  } cases[] = {
      {15, {1, 4, 7, 10, 13}},   // a tenth is 1.5, taken as 2
      {30, {1, 5, 9, 13, 17}},
      {35, {1, 6, 11, 16, 21}},  // 3.5 taken as 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.candidates);
    PlayerDirectory.Redim(200, false);
    Candidates(c.candidates, 101);
    modTribunal_Process();
    Uuids expected;
    for (std::int32_t place : c.places) expected.push_back(100 + place);
    EXPECT_EQ(Members(), expected);
  }
}

// UUID 102 shares account ACC1 with 101, so it is passed over and counts as one of the two skipped
// places.
TEST_F(TribunalSelection, SpreadModeCountsADuplicateAgainstTheSkip) {
  Settings.TRIBUNALMODE = 1;
  Candidates(20, 101);  // skip 2
  PlayerDirectory.at(102).ClientName.Assign("ACC1");
  modTribunal_Process();
  // 101 chosen; 102 (a duplicate) and 103 skipped; 104 chosen ...
  EXPECT_EQ(Members(), (Uuids{101, 104, 107, 110, 113}));
}

// Mode 2 stops drawing once five places are filled, so the fifth scripted value is never used. A
// draw landing on a member, here place 2, is drawn again.
TEST_F(TribunalSelection, DrawModeTakesTheBestTwoThenDrawsButNeverPlaceOne) {
  Settings.TRIBUNALMODE = 2;
  Candidates(10, 101);
  // 8 x r + 2: 6, 2 (a member already), 9.92 -> 10, 4.5 -> 4 (halves to even).
  ScriptedRandom draws{0.5, 0.0, 0.99, 0.3125, 0.125};
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{101, 102, 106, 110, 104}));
  EXPECT_EQ(draws.Used(), 4u);
}

// Every draw repeats a member, so drawing gives up after 1001 tries and leaves places 3 to 5
// empty.
TEST_F(TribunalSelection, DrawModeStopsAfter1001DrawsWithPlacesLeftEmpty) {
  Settings.TRIBUNALMODE = 2;
  Candidates(10, 101);
  ScriptedRandom draws{0.0};  // always place 2, a member already
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{101, 102, 0, 0, 0}));
  EXPECT_EQ(draws.Used(), 1001u);
}

// Seven characters of one account reduce to one candidate, so place 1 is filled and no draw is
// made.
TEST_F(TribunalSelection, DrawModeDrawsNothingWhenTheListGivesFewerThanTwo) {
  Settings.TRIBUNALMODE = 2;
  for (int k = 0; k < 7; ++k) Candidate(101 + k, "Same" + std::to_string(k), "ONE", 100 - k);
  ScriptedRandom draws{0.5};
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{101, 0, 0, 0, 0}));
  EXPECT_EQ(draws.Used(), 0u);
}

// With more than five candidates, the marks of characters in the world follow the result: the
// dropped character loses its mark and the character whose UUID is 102 gains one.
TEST_F(TribunalSelection, AboveFiveTheMarksOfTheCharactersInTheWorldFollowTheNewTribunal) {
  Candidates(6, 101);
  PlayerRecord& dropped = Walker(3, "Dropped", 50, 50);
  dropped.Tribunal = -1;
  PlayerRecord& chosen = Walker(4, "Chosen", 60, 60);
  chosen.UUID = 102;
  modTribunal_Process();
  EXPECT_EQ(dropped.Tribunal, 0);
  EXPECT_EQ(chosen.Tribunal, -1);
}

// The ranking orders by prestige, highest first; equal prestige keeps directory order (14 before
// 15), and zero prestige is left out, so place 5 stays 0.
TEST_F(TribunalSelection, TheRankingOrdersPrestigeAndSkipsCandidatesWithoutAny) {
  Candidate(11, "Low", "L", 10, 5);
  Candidate(12, "None", "N", 10, 0);
  Candidate(13, "High", "H", 10, 900);
  Candidate(14, "Mid", "M", 10, 40);
  Candidate(15, "MidToo", "M2", 10, 40);
  modTribunal_Process();
  EXPECT_EQ(PrestigeRanking.at(1), 13);
  EXPECT_EQ(PrestigeRanking.at(2), 14);
  EXPECT_EQ(PrestigeRanking.at(3), 15);
  EXPECT_EQ(PrestigeRanking.at(4), 11);
  EXPECT_EQ(PrestigeRanking.at(5), 0);
}

// Of 250 candidates with experience equal to their UUID, the best 200 are kept without an error,
// and the top five are 250 down to 246.
TEST_F(TribunalSelection, MoreThan200CandidatesKeepTheBest200) {
  PlayerDirectory.Redim(260, false);
  for (int u = 1; u <= 250; ++u) Candidate(u, "C" + std::to_string(u), "A" + std::to_string(u), u);
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{250, 249, 248, 247, 246}));
  EXPECT_FALSE(Logged("Error_modTribunal_Process"));
}

// With the rules off (0), a pass changes nothing (42 stays in place 1), and even a marked
// administrator is no member. Setting the rules back to -1 makes the same character a member.
TEST_F(TribunalSelection, WithTheRulesOffNothingIsChosenAndNobodyIsAMember) {
  Settings.TRIBUNALRULES = 0;
  TribunalMembers.at(1) = 42;
  Candidates(3);
  modTribunal_Process();
  EXPECT_EQ(Members(), (Uuids{42, 0, 0, 0, 0}));
  PlayerRecord& admin = Walker(2, "Boss", 50, 50);
  admin.Admin = -1;
  admin.Tribunal = -1;
  EXPECT_FALSE(modTribunal_Is_Member(2));
  Settings.TRIBUNALRULES = -1;
  EXPECT_TRUE(modTribunal_Is_Member(2));
}

// Any one of the three marks makes a member. A connection whose PlayerIndex is -1 and the
// out-of-range connection 500 are both no member.
TEST_F(TribunalSelection, EachMarkMakesAMemberAndAConnectionWithoutACharacterIsNone) {
  const struct {
    const char* what;
    void (*mark)(PlayerRecord&);
    bool member;
  } cases[] = {
      {"plain", [](PlayerRecord&) {}, false},
      {"tribunal", [](PlayerRecord& p) { p.Tribunal = -1; }, true},
      {"admin", [](PlayerRecord& p) { p.Admin = -1; }, true},
      {"super admin", [](PlayerRecord& p) { p.SuperAdmin = -1; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRecord& p = Walker(2, "Someone", 50, 50);
    p.Tribunal = p.Admin = p.SuperAdmin = 0;
    c.mark(p);
    EXPECT_EQ(modTribunal_Is_Member(2), c.member);
  }
  ClientAt(9).PlayerIndex = -1;
  EXPECT_FALSE(modTribunal_Is_Member(9));
  EXPECT_FALSE(modTribunal_Is_Member(500));
}

// A member, an administrator, a super administrator, a plain player, and a marked monster slot
// that must not receive chat.
class TribunalChat : public TribunalTest {
 protected:
  void SetUp() override {
    TribunalTest::SetUp();
    Walker(1, "Judge", 50, 50).Tribunal = -1;
    Walker(2, "Boss", 52, 50).Admin = -1;
    Walker(3, "Root", 54, 50).SuperAdmin = -1;
    Walker(4, "Pleb", 56, 50);
    PlayerRecord& rat = world.Monster(120, 1, 58, 50);
    rat.Tribunal = -1;  // a monster slot hears nothing, marked or not
    rat.InUse = -1;
  }
};

TEST_F(TribunalChat, MembersAndAdministratorsHearTheLineWithoutTheMarks) {
  modTribunal_Send_Chat(2, " meet at @@\\\\//noon");
  const Texts line{"Boss Tribunalsays:  meet at noon"};
  for (int c : {1, 2, 3}) EXPECT_EQ(Coloured(c), (std::vector<Text>{{line[0], kTextLightRed}})) << c;
  EXPECT_TRUE(Said(4).empty());
  EXPECT_TRUE(Logged("Boss Tribunalsays:  meet at noon"));
  for (const SentMessage& m : world.sent) EXPECT_NE(m.connection, NoConnection);
}

// A non-member's chat is refused in orange and reaches nobody else.
TEST_F(TribunalChat, APlayerOutsideTheTribunalIsRefused) {
  modTribunal_Send_Chat(4, " hello");
  EXPECT_EQ(Coloured(4), (std::vector<Text>{{"You are not a Tribunal member!", kTextOrange}}));
  EXPECT_TRUE(Said(1).empty());
}

// A notice reaches the same three listeners as chat and the log, but not the plain player.
TEST_F(TribunalChat, NoticesReachMembersAndAdministratorsAndTheLog) {
  modTribunal_Send_Message("The land (10, 10) has been claimed for PLOT!");
  for (int c : {1, 2, 3})
    EXPECT_EQ(Coloured(c), (std::vector<Text>{{"The land (10, 10) has been claimed for PLOT!", kTextLightRed}})) << c;
  EXPECT_TRUE(Said(4).empty());
  EXPECT_TRUE(Logged("The land (10, 10) has been claimed for PLOT!"));
}

// With no members the reply is the bare prefix; names are joined by ", " with nothing after the
// last.
TEST_F(TribunalChat, TheMemberListNamesTheChosenOrNobody) {
  modTribunal_Send_Members(4);
  EXPECT_EQ(Coloured(4), (std::vector<Text>{{"Tribunal Members: ", kTextLightRed}}));
  Known(120, "Ivo", "IVO");
  Known(130, "Una", "UNA");
  TribunalMembers.at(1) = 120;
  TribunalMembers.at(2) = 130;
  modTribunal_Send_Members(4);
  EXPECT_EQ(Said(4), Texts{"Tribunal Members: Ivo, Una"});
}

// The header comes first. A player not in the ranking is told he is not in the top 100. After a
// pass, each entry reads place, name and prestige; zero-prestige Dim is absent, and the asker's
// place, 2, closes the reply.
TEST_F(TribunalChat, ThePrestigeRanksNameTheAskersPlaceOrSayHeIsNotAmongThem) {
  modTribunal_Prestige(4);
  EXPECT_EQ(Coloured(4), (std::vector<Text>{{"Prestige Ranks:\r\n", kTextBlack},
                                            {"\r\nYou are NOT in the top 100.", kTextBlack}}));
  Candidate(4, "Pleb", "ACCT4", 10, 70);
  Candidate(9, "Star", "STAR", 10, 300);
  Candidate(11, "Dim", "DIM", 10, 0);
  modTribunal_Process();
  modTribunal_Prestige(4);
  EXPECT_EQ(Said(4), (Texts{"Prestige Ranks:\r\n", "1 : Star : 300", "2 : Pleb : 70", "\r\nYour rank is 2"}));
}

}  // namespace
