/*
 * Tests the round's life cycle on the ConquestTest fixture. The cases cover when a team falls and
 * that it is announced only once, and how modConquest_Process ends a round with a winner, with
 * none, or not at all. They also check how the winners' list is split and what
 * modConquest_New_Game resets and deals. Results are read from the notices players receive, the
 * team and point fields, and the next-round events left queued.
 */
#include "modes/conquest_game.h"

#include <string>

#include "modes/conquest_test_fixture.h"
#include "platform/random.h"
#include "core/time/game_time.h"

namespace {

using view_test::Told;

class ConquestRoundTest : public ConquestTest {
 public:
  // Counts live next-round events, so a round queued twice would show as 2.
  static int Queued_Rounds() {
    int n = 0;
    for (const EventRecord& e : Events) n += e.InUse != 0 && e.EventType == Conquest_New_Game ? 1 : 0;
    return n;
  }
  static const EventRecord* Round_Event() {
    for (const EventRecord& e : Events)
      if (e.InUse != 0 && e.EventType == Conquest_New_Game) return &e;
    return nullptr;
  }
};

// Each case starts from a fresh fixture with players, presence and map items cleared. It adds a
// watcher of team 3 to read the notices, sets up one situation, and checks team 1 alone.
TEST_F(ConquestRoundTest, ATeamStaysInPlayWhileAMemberLivesOnTheSurfaceOrItHoldsAnyFlag) {
  Stage(kNeutral, 0, 0, 0);
  Stage(kFlag[1] + 4, kFlag[1] + 3, kFlag[1] + 5, 1);
  struct Case {
    const char* what;
    void (*set)(ConquestRoundTest&);
    bool out;
  };
  const Case cases[] = {
      {"a living member on the surface", [](ConquestRoundTest& t) { t.Online(1, "Ann", 1); }, false},
      {"a living creature of the team on the surface",
       [](ConquestRoundTest& t) { t.world.Monster(150, 3, 60, 60).ConquestTeam = 1; }, false},
      {"its only member is dead",
       [](ConquestRoundTest& t) { t.Online(1, "Ann", 1).Life = 0; }, true},
      {"its only member is in his base",
       [](ConquestRoundTest& t) { t.Online(1, "Ann", 1, 30, 30, 1); }, true},
      {"a weak stage of its flag on a neutral place, nobody up",
       [](ConquestRoundTest& t) { t.Flag(kFlag[1] + 4, 100, 170); }, false},
      {"another team's member on the surface", [](ConquestRoundTest& t) { t.Online(2, "Bob", 2); }, true},
      {"only a neutral flag", [](ConquestRoundTest& t) { t.Flag(kNeutral, 100, 100); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (auto& cell : Presence_Map.Cells()) cell = 0;
    for (int s = 1; s <= Player.Upper(); ++s) Player.at(s) = BlankPlayer;
    for (auto& cell : MapItems.Cells()) cell = 0;
    Online(9, "Watcher", 3, 100, 100, 1);  // someone to read the notices, in his base
    c.set(*this);
    world.Clear();
    EXPECT_EQ(modConquest_Team_Check(1), c.out);
    EXPECT_EQ(ConquestTeamEliminated[1], c.out ? -1 : 0);
    const auto told = Texts(9);
    EXPECT_EQ(told, c.out ? std::vector<view_test::Said>{Told("Team RED has been eliminated!", 4)}
                          : std::vector<view_test::Said>{});
    world.Clear();
    // Once out, out for the round, and never announced again.
    if (c.out) {
      Online(1, "Late", 1);
      EXPECT_TRUE(modConquest_Team_Check(1));
      EXPECT_TRUE(Texts(9).empty());
    }
  }
}

// Ann on the surface keeps team 2 in. Teams 1 and 4 have nobody, and Cid of team 3 is in his base,
// so three teams fall and team 2 wins.
TEST_F(ConquestRoundTest, ThreeTeamsOutEndTheRoundWithTheWinnersListPointsAndTheNextRoundQueued) {
  Online(1, "Ann", 2);
  Online(2, "Bob", 2, 30, 30, 1);  // in his base: the team still stands by Ann
  Online(3, "Cid", 3, 60, 60, 1);
  world.Monster(150, 3, 61, 61).ConquestTeam = 2;  // a creature of the winners gets no share
  world.Clear();
  const double now = GetTime();
  modConquest_Process();
  EXPECT_EQ(ConquestTeamEliminated[1], -1);
  EXPECT_EQ(ConquestTeamEliminated[2], 0);
  EXPECT_EQ(ConquestTeamEliminated[3], -1);
  EXPECT_EQ(ConquestTeamEliminated[4], -1);
  // Notices come in team order, then the win with Ann and Bob only, the two point notices, and the
  // next-round notice.
  const std::vector<view_test::Said> expected = {
      Told("Team RED has been eliminated!", 4),          Told("Team GREEN has been eliminated!", 4),
      Told("Team GOLD has been eliminated!", 4),         Told("Team BLUE has won the game! Members: Ann, Bob, ", 18),
      Told("You earned 50 point(s)!", 8),                Told("You earned 50 point(s)!", 14),
      Told("The next round will begin shortly. Creating map...", 18)};
  EXPECT_EQ(Texts(1), expected);
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 50);
  EXPECT_EQ(PlayerAt(2).ConquestSpendable, 50);
  EXPECT_EQ(PlayerAt(3).ConquestPoints, 0);
  ASSERT_NE(Round_Event(), nullptr);
  // The next round is due 2 units after the pass on GetTime's clock.
  EXPECT_DOUBLE_EQ(Round_Event()->DueTime, now + 2);
  EXPECT_EQ(Conquest_Game_Over, -1);

  // Until the next round is built nothing moves: a filled-in base stays filled.
  world.Clear();
  Grass_Map(25, 25, 1) = 0;
  modConquest_Process();
  EXPECT_EQ(Grass_Map(25, 25, 1), 0);
  EXPECT_TRUE(Texts(1).empty());
  EXPECT_EQ(Queued_Rounds(), 1);
}

// Teams 3 and 4 are already out and both remaining members sit in their bases, so teams 1 and 2
// fall in the same pass and out reaches 4.
TEST_F(ConquestRoundTest, TheLastTwoTeamsFallingTogetherEndTheRoundWithoutAWinner) {
  Online(1, "Ann", 1, 30, 30, 1);
  Online(2, "Bob", 2, 170, 30, 1);
  ConquestTeamEliminated[3] = ConquestTeamEliminated[4] = -1;
  world.Clear();
  modConquest_Process();
  EXPECT_EQ(Texts(1), (std::vector<view_test::Said>{Told("Team RED has been eliminated!", 4),
                                                     Told("Team BLUE has been eliminated!", 4),
                                                     Told("The next round will begin shortly. Creating map...", 18)}));
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 0);
  EXPECT_EQ(Queued_Rounds(), 1);
  EXPECT_EQ(Conquest_Game_Over, -1);
}

// With teams 1 and 2 on the surface, only 3 and 4 fall, so out is 2 and the round runs on.
TEST_F(ConquestRoundTest, TwoTeamsInPlayOrNoConquestLeaveTheRoundRunning) {
  Online(1, "Ann", 1);
  Online(2, "Bob", 2);
  modConquest_Process();
  EXPECT_EQ(Conquest_Game_Over, 0);
  EXPECT_EQ(Queued_Rounds(), 0);
  EXPECT_EQ(ConquestTeamEliminated[3], -1);

  // With conquest off, the pass returns before any check, so Bob's death does not mark team 2 out.
  Settings.CONQUEST = 0;
  PlayerAt(2).Life = 0;
  modConquest_Process();
  EXPECT_EQ(ConquestTeamEliminated[2], 0);
  EXPECT_EQ(Queued_Rounds(), 0);
}

// Each name is 19 letters, or 21 characters with its ", ". The heading is 37 characters, so the
// heading plus 8 names is 205, which passes 200. The first piece therefore holds 8 names and the
// second holds the other 3 in 63 characters.
TEST_F(ConquestRoundTest, ALongWinnersListGoesOutInPiecesOfJustOverTwoHundred) {
  const std::string names[] = {"Aaaaaaaaaaaaaaaaaaa", "Bbbbbbbbbbbbbbbbbbb", "Ccccccccccccccccccc", "Ddddddddddddddddddd",
                               "Eeeeeeeeeeeeeeeeeee", "Fffffffffffffffffff", "Ggggggggggggggggggg", "Hhhhhhhhhhhhhhhhhhh",
                               "Iiiiiiiiiiiiiiiiiii", "Jjjjjjjjjjjjjjjjjjj", "Kkkkkkkkkkkkkkkkkkk"};
  // The last one stands in a slot past 100: every character online counts.
  for (std::int16_t i = 0; i < 11; ++i) {
    const std::int16_t slot = i < 10 ? static_cast<std::int16_t>(i + 1) : 150;
    Online(slot, names[i], 4, 60 + i, 60, 0, static_cast<std::int16_t>(i + 1));
  }
  world.Clear();
  modConquest_End_Game(4);
  std::vector<std::string> notices;
  for (const auto& s : Texts(1)) {
    // Keeps the win notices by their colour and drops the next-round notice that shares it.
    if (s.colour == Told("", 18).colour && s.text.rfind("The next round", 0) != 0) notices.push_back(s.text);
  }
  ASSERT_EQ(notices.size(), 2u);
  std::string all;
  for (const std::string& n : notices) {
    EXPECT_EQ(n.substr(n.size() - 2), ", ");
    all += n;
  }
  EXPECT_GT(notices[0].size(), 200u);
  // A piece passes 200 by at most one entry of 21 characters.
  EXPECT_LE(notices[0].size(), 222u);
  EXPECT_EQ(all.rfind("Team GOLD has won the game! Members: Aaaaaaaaaaaaaaaaaaa, ", 0), 0u);
  EXPECT_NE(all.find("Kkkkkkkkkkkkkkkkkkk, "), std::string::npos);
  EXPECT_EQ(PlayerAt(150).ConquestPoints, 50);
}

TEST_F(ConquestRoundTest, ANewRoundCountsOnPutsEveryoneOnlineIntoItAndWakesTheMinute) {
  Settings.MAXELEVATION = 200;
  // The round's map is made with the real generator, seeded from the clock.
  draws.reset();
  struct Case {
    std::int32_t before, after;
  };
  // Runs once for the counter wrapping from 999,999,999 to 1 and once for 41 becoming 42.
  for (const Case c : {Case{999'999'999, 1}, Case{41, 42}}) {
    SCOPED_TRACE(c.before);
    WorldState.ConquestGame = c.before;
    ConquestTeamEliminated[2] = -1;
    Conquest_Game_Over = -1;
    Online(1, "Ann", 1);
    Online(2, "Bob", 1);
    Online(150, "Cid", 1, 62, 60, 0, 3);
    // Zeroed so the checks show that each character was given the new round number.
    PlayerAt(1).ConquestGame = PlayerAt(2).ConquestGame = PlayerAt(150).ConquestGame = 0;
    PlayerAt(2).Admin = -1;
    modConquest_New_Game();
    EXPECT_EQ(WorldState.ConquestGame, c.after);
    EXPECT_EQ(ConquestTeamEliminated[2], 0);
    EXPECT_EQ(Conquest_Game_Over, 0);
    EXPECT_EQ(PlayerAt(1).ConquestGame, c.after);
    EXPECT_EQ(PlayerAt(2).ConquestTeam, 0) << "an administrator plays no part";
    EXPECT_EQ(PlayerAt(150).ConquestGame, c.after);
    // Dealt in slot order, one team on from the other.
    const int first = PlayerAt(1).ConquestTeam;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 4);
    // Slot 150 is dealt the team after Ann's because the administrator is skipped. For example, a
    // first team of 4 gives slot 150 team 1 and leaves ConquestNextTeam at 2.
    EXPECT_EQ(PlayerAt(150).ConquestTeam, first % 4 + 1);
    EXPECT_EQ(WorldState.ConquestNextTeam, (first + 1) % 4 + 1);
  }
}

}  // namespace
