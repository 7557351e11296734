// A conquest round on the real server: two characters entering a fresh round
// are dealt to two teams and told so, read their team's report, talk to their
// team, and the next round sees one strike the other dead for ten points,
// which buy an item in the shop.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kUnarmedAttack = 2;  // the demo world's skill.ini
constexpr const char* kAdded = "You have been added to the new Conquest round: ";

// The flags of the round: a neutral one and ten stages for each team, which
// hold their places while nobody stands near them, so no team falls while its
// members stay in their bases. Shop number 3 sells the demo world's Field
// Dressing (item 205) for 10 points.
std::string Conquest_Items() {
  std::string ini;
  auto item = [&](int n, const std::string& name, const std::string& more) {
    ini += "\nITEM=" + std::to_string(n) + "\nNAME=" + name + "\nCLASS=NORMAL\n" + more;
  };
  // The table is sized by the last section: the highest number comes last.
  item(901, "Neutral Flag", "NOTMOVABLE\n");
  for (int t = 1; t <= 4; ++t) {
    for (int k = 0; k <= 9; ++k) {
      const int d = 900 + 10 * t + k;
      std::string data = "NOTMOVABLE\nDATA3=" + std::to_string(t) + "\n";
      if (k > 0) data += "DATA1=" + std::to_string(d - 1) + "\n";
      if (k < 9) data += "DATA2=" + std::to_string(d + 1) + "\n";
      item(d, "Team " + std::to_string(t) + " Flag " + std::to_string(k), data);
    }
  }
  return ini;
}

class ConquestRoundE2E : public ServerTest {
 protected:
  const std::vector<std::string> accounts = {"Alice", "Bob"};
  const std::vector<std::string> names = {"Brute", "Victim"};

  // The demo world on a small map with the conquest rules and their flags.
  void Conquest_World() {
    server.UseDemoContent();
    server.Folder().Write("item.ini", server.Folder().Read("item.ini") + Conquest_Items());
    server.Folder().Write("world.ini", server.Folder().Read("world.ini") +
                                           "\nMAPSIZE=200\nCONQUEST\nTEAMFLAG=901\nTEAMFLAG=910\nTEAMFLAG=920\n"
                                           "TEAMFLAG=930\nTEAMFLAG=940\nTEAMNAME=Nobody\nTEAMNAME=Red\n"
                                           "TEAMNAME=Blue\nTEAMNAME=Green\nTEAMNAME=Gold\n");
  }
  void Start() {
    ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  }
  // The round number of an "added" line.
  static std::string Round_Of(const std::string& added) {
    const std::size_t from = std::string(kAdded).size();
    return added.substr(from, added.find('.') - from);
  }
  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }

  // The lines one client was sent, as far as read.
  struct Reader {
    ProtocolClient& client;
    std::vector<std::string> lines;

    void Take(const ProtocolClient::Incoming& in) {
      if (in.id == 41) lines.push_back(in.text);
      if (in.id == 3) lines.push_back(in.As<pktText>().Text());
    }
    std::optional<std::string> Starting(const std::string& head) const {
      for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0) return l;
      return std::nullopt;
    }
    // Reads on until a line beginning with head came; the line, or nothing.
    std::optional<std::string> Await(const std::string& head) {
      for (int windows = 0; windows < 3 && !Starting(head); ++windows) {
        while (auto in = client.Receive()) {
          Take(*in);
          if (Starting(head)) break;
        }
      }
      return Starting(head);
    }
    // Reads on until the attacker's answering event; its Result, -1 without one.
    int Answer() {
      while (auto in = client.Receive()) {
        Take(*in);
        if (in->id == 33 && in->As<clsPktEvent>().EventValue() == 1) return in->As<clsPktEvent>().Result();
      }
      return -1;
    }
  };

  // Enters one character; every line of the way is kept.
  std::unique_ptr<ProtocolClient> Enter(std::size_t i, std::vector<std::string>& lines) {
    auto c = Logged_On(Port(), "127.0.0." + std::to_string(i + 1), accounts[i], false);
    if (!c) return nullptr;
    std::vector<ProtocolClient::Incoming> seen;
    if (!Enter_World(*c, names[i], &seen)) return nullptr;
    for (const auto& in : seen) {
      if (in.id == 41) lines.push_back(in.text);
    }
    return c;
  }
};

TEST_F(ConquestRoundE2E, TwoPlayersJoinTeamsTalkScoreAKillAndSpendThePoints) {
  Conquest_World();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();

  // A fresh round: each newcomer is told his round and team, the teams dealt in turn.
  std::vector<std::string> lines[2];
  auto brute = Enter(0, lines[0]);
  ASSERT_TRUE(brute) << Output();
  auto victim = Enter(1, lines[1]);
  ASSERT_TRUE(victim) << Output();
  Reader a{*brute, lines[0]}, b{*victim, lines[1]};
  const auto addedA = a.Await(kAdded);
  const auto addedB = b.Await(kAdded);
  ASSERT_TRUE(addedA && addedB) << testing::PrintToString(a.lines);
  const std::string teams[] = {"RED", "BLUE", "GREEN", "GOLD"};
  auto team_of = [&](const std::string& line) {
    for (int t = 0; t < 4; ++t)
      if (line.size() > teams[t].size() && line.ends_with(". You are on team " + teams[t])) return t + 1;
    return 0;
  };
  const int teamA = team_of(*addedA), teamB = team_of(*addedB);
  ASSERT_GT(teamA, 0) << *addedA;
  EXPECT_EQ(teamB, teamA % 4 + 1) << *addedB;
  const std::string round = Round_Of(*addedA);
  EXPECT_EQ(addedB->rfind(kAdded + round + ". You are on team ", 0), 0u) << *addedB;

  brute->SendText("/TEAM");
  EXPECT_EQ(a.Await("TEAM: "), "TEAM: " + teams[teamA - 1] + "   Points:0   Spendable:0");
  EXPECT_EQ(a.Await("Members: "), "Members: Brute, ");
  AdvanceClock(1);  // a command may follow another after a second
  brute->SendText("/X hold the base");
  EXPECT_EQ(a.Await("Brute Teamsays: "), "Brute Teamsays:  hold the base");
  EXPECT_TRUE(WaitForOutput("Brute Teamsays:  hold the base"));
  AdvanceClock(1);
  brute->SendText("/TEAMBUY 3");
  EXPECT_EQ(a.Await("You need more"), "You need more points to buy that item.");
  brute.reset();
  victim.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  // The next start begins the next round. Both are made members of it
  // already, side by side on the surface, and the brute's fist is trained
  // far past the victim's defence.
  PlayerRecord p = Stored(0), q = Stored(1);
  EXPECT_EQ(std::to_string(p.ConquestGame), round);
  EXPECT_EQ(p.ConquestTeam, teamA);
  EXPECT_EQ(p.Zpos, 1) << "newcomers start in their base";
  p.ConquestGame = q.ConquestGame = p.ConquestGame + 1;
  p.Xpos = 100;
  q.Xpos = 101;
  p.Ypos = q.Ypos = 60;
  p.Zpos = q.Zpos = 0;
  p.Skill.at(kUnarmedAttack).Trained = -1;
  p.Skill.at(kUnarmedAttack).Raised = 400;
  q.Life = q.MaxLife = 60;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, p));
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, q));
  ASSERT_NO_FATAL_FAILURE(Start());
  lines[0].clear();
  lines[1].clear();
  brute = Enter(0, lines[0]);
  ASSERT_TRUE(brute) << Output();
  victim = Enter(1, lines[1]);
  ASSERT_TRUE(victim) << Output();
  Reader c{*brute, lines[0]}, d{*victim, lines[1]};
  EXPECT_FALSE(c.Starting(kAdded)) << "a member of the round keeps his team and place";
  const int target = Read_Slot_Of(*brute, "Victim", [&](const ProtocolClient::Incoming& in) { c.Take(in); });
  ASSERT_GT(target, 0) << "the brute sees the victim come in";

  // Blows may come once a second; the server's clock is moved on meanwhile,
  // and its upkeep may run between any two of them.
  int result = 0;
  for (int tries = 0; result != 2 && tries < 60; ++tries) {
    clsPktAttack attack;
    attack.pIndex(static_cast<std::int16_t>(target));
    brute->Send(attack);
    result = c.Answer();
    ASSERT_GE(result, 0) << "every attack request is answered";
    if (result != 2) AdvanceClock(1);
  }
  ASSERT_EQ(result, 2) << "the victim died within 60 tries";
  EXPECT_EQ(c.Await("You earned "), "You earned 10 point(s)!");
  AdvanceClock(1);
  brute->SendText("/TEAMBUY 3");
  EXPECT_EQ(c.Await("You purchased "), "You purchased Field Dressing. It will be available at next resurrection.");
  AdvanceClock(1);
  brute->SendText("/TEAM");
  EXPECT_EQ(c.Await("TEAM: "), "TEAM: " + teams[teamA - 1] + "   Points:10   Spendable:0");
  brute.reset();
  victim.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const PlayerRecord after = Stored(0);
  EXPECT_EQ(after.ConquestPoints, 10);
  EXPECT_EQ(after.KnownSpells.at(3), 1);
}

// The console's load ends where a start-up on the same files would: with
// CONQUEST on, in the round after the one saved, which the character who
// played the saved round joins anew.
TEST_F(ConquestRoundE2E, ALoadBeginsTheNextRoundAsAStartUpWould) {
  Conquest_World();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Create_Characters(Port(), {accounts[0]}, {names[0]})) << Output();
  std::vector<std::string> lines;
  auto brute = Enter(0, lines);
  ASSERT_TRUE(brute) << Output();
  Reader a{*brute, lines};
  const auto added = a.Await(kAdded);
  ASSERT_TRUE(added) << testing::PrintToString(a.lines);
  const int round = std::stoi(Round_Of(*added));

  const int saved = OutputCount("World saved");
  server.Command("save");
  ASSERT_TRUE(WaitForOutputCount("World saved", saved + 1)) << Output();
  server.Command("load");
  ASSERT_TRUE(WaitForOutput("Load: 1 characters left the world")) << Output();
  brute.reset();

  std::vector<std::string> again;
  brute = Enter(0, again);
  ASSERT_TRUE(brute) << Output();
  Reader b{*brute, again};
  const auto next = b.Await(kAdded);
  ASSERT_TRUE(next) << testing::PrintToString(b.lines);
  EXPECT_EQ(Round_Of(*next), std::to_string(round + 1));
}

}  // namespace
