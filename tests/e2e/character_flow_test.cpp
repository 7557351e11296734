// The road from logon to the world and back on the real server with the demo
// world: the character list, the skill list of creation, creation and its
// refusal of a taken name, entering in two steps, a second player seeing the
// first, leaving, player.dat after a restart, lives, and deletion.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"
#include "testkit/character_steps.h"
#include "testkit/protocol_client.h"
#include "testkit/stored_players.h"

namespace {

// Drives the real server through the demo world from logon to deletion, and checks a refused entry
// when no lives are left. The fixture helpers read the character list over the protocol and read
// player records straight from the data folder. The free functions pick out text messages and
// check the order of their prefixes. Stored records are only edited while the server is stopped by
// SIGTERM, and the server is then restarted with StartReady so that it reads them.
class CharacterFlowE2E : public CharacterServerTest {
 protected:
  // Sends a list request, skips every message whose id is not 7, takes the five name slots of the
  // first list that arrives, and returns an empty vector when Receive ends before any list comes.
  static std::vector<std::string> List(ProtocolClient& c) {
    clsPktReqPlayerList request;
    c.Send(request);
    std::vector<std::string> names;
    while (auto in = c.Receive()) {
      if (in->id != 7) continue;
      const auto list = in->As<clsPktPlayerList>();
      for (int i = 0; i < 5; ++i) {
        // An unused slot comes as spaces or as zero bytes.
        const std::string n = list.GetName(i);
        if (!n.empty() && n[0] != '\0') names.push_back(n);
      }
      break;
    }
    return names;
  }

  // recordNo counts from 1, so record 1 is read from index 0 of the stored players.
  PlayerRecord Stored(int recordNo) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), static_cast<std::size_t>(recordNo - 1), p));
    return p;
  }
};

// Keeps only the texts of messages with id 41, in the order they arrived.
std::vector<std::string> Texts(const std::vector<ProtocolClient::Incoming>& in) {
  std::vector<std::string> out;
  for (const auto& m : in) {
    if (m.id == 41) out.push_back(m.text);
  }
  return out;
}

// Uses rfind(x, 0) == 0 as a prefix test. Example: with texts {"A1","B2"}, first "A" and second
// "B", a=0 and b=1, so the result is true; if no text starts with "B", b stays texts.size() and
// the result is false.
bool Before(const std::vector<std::string>& texts, const std::string& first, const std::string& second) {
  // texts.size() marks "not found", and the a == texts.size() test keeps the earliest match.
  std::size_t a = texts.size(), b = texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (a == texts.size() && texts[i].rfind(first, 0) == 0) a = i;
    if (b == texts.size() && texts[i].rfind(second, 0) == 0) b = i;
  }
  return a < b && b < texts.size();
}

TEST_F(CharacterFlowE2E, LogOnCreateEnterSeeLeaveRestartAndDelete) {
  StartServer();
  auto alice = LoggedOn("127.0.0.1", "Alice", true);
  EXPECT_TRUE(List(*alice).empty());

  clsPktReqSkillList skills;
  alice->Send(skills);
  const auto createDef = alice->Receive();
  ASSERT_TRUE(createDef);
  ASSERT_EQ(createDef->id, 65);
  EXPECT_EQ(createDef->As<clsPktCreateDef>().SkillPoints(), 30);
  EXPECT_EQ(createDef->As<clsPktCreateDef>().AttribPoints(), 270);
  const auto firstSkill = alice->Receive();
  ASSERT_TRUE(firstSkill);
  EXPECT_EQ(firstSkill->id, 67);
  EXPECT_EQ(firstSkill->As<clsPktSkillDef>().ClearList(), -1);

  pktCreate hero = NewCharacter("Hero");
  EXPECT_EQ(Send_For_Reply(*alice, hero), 255) << Output();
  EXPECT_EQ(List(*alice), std::vector<std::string>{"Hero"});
  pktCreate again = NewCharacter("hERO");
  // A name that differs only in letter case is expected to be refused with reply 0.
  EXPECT_EQ(Send_For_Reply(*alice, again), 0);
  EXPECT_TRUE(WaitForOutput("Note_modPlayer_Create_Player : failed 2"));

  clsPktWorldState state;
  // The world state sent on entry is kept so its hour can later be compared with the stored
  // LastOnlineHour.
  EXPECT_EQ(Enter(*alice, "Hero", &state), Entered()) << "world state, stats, stats 2, attributes, skills";
  const auto welcome = Texts(Enter_Final(*alice));
  EXPECT_TRUE(Before(welcome, "WELCOME TO TARROWMERE!", "Last /MOTD change : ")) << ::testing::PrintToString(welcome);
  EXPECT_TRUE(Before(welcome, "Last /MOTD change : ", "Last /RULES change : "));
  EXPECT_TRUE(Before(welcome, "Last /RULES change : ", "Last /POST change : "));

  auto bob = LoggedOn("127.0.0.2", "Bob", true);
  pktCreate sidekick = NewCharacter("Sidekick");
  EXPECT_EQ(Send_For_Reply(*bob, sidekick), 255);
  EXPECT_EQ(Enter(*bob, "Sidekick"), Entered());
  bool seesHero = false;
  for (const auto& m : Enter_Final(*bob)) {
    if (m.id == 17 && RTrimBlanks(m.As<clsPktPlayerLocation>().Name()) == "Hero") seesHero = true;
  }
  EXPECT_TRUE(seesHero) << "the second player's view window shows the first";

  clsPktExitWorld exitWorld;
  alice->Send(exitWorld);
  EXPECT_TRUE(WaitForOutput("Exit world : Hero"));
  EXPECT_EQ(List(*alice), std::vector<std::string>{"Hero"}) << "back in character selection";
  // The leave waits in memory for the world save, which writes it with the world.
  const int saved = OutputCount("NOTE: online players : ");
  server.Command("save");
  ASSERT_TRUE(WaitForOutputCount("NOTE: online players : ", saved + 1)) << Output();
  const PlayerRecord left = Stored(1);
  std::int16_t mapSize = 0;
  std::uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Only hour is checked; the other fields just fill the outputs of GetState.
  state.GetState(mapSize, year, month, day, hour, minute);
  EXPECT_EQ(left.LastOnlineHour, hour);
  EXPECT_EQ(left.Xpos, 100);
  EXPECT_EQ(left.Ypos, 100);
  EXPECT_EQ(left.HeadImage, 2);

  // Both clients are dropped before the server is stopped and restarted.
  alice.reset();
  bob.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  alice = LoggedOn("127.0.0.1", "Alice", false);
  EXPECT_EQ(List(*alice), std::vector<std::string>{"Hero"});
  EXPECT_EQ(Enter(*alice, "Hero"), Entered());
  Enter_Final(*alice);
  // As with the save, the exit count is taken before sending, so only this exit ends the wait.
  const int exits = OutputCount("Exit world : Hero");
  alice->Send(exitWorld);
  EXPECT_TRUE(WaitForOutputCount("Exit world : Hero", exits + 1));
  const PlayerRecord back = Stored(1);
  EXPECT_EQ(back.Xpos, left.Xpos);
  EXPECT_EQ(back.Ypos, left.Ypos);

  clsPktDelete remove;
  remove.Name("Hero");
  // Deletion answers 255, after which the list is empty and the same name can be created again.
  EXPECT_EQ(Send_For_Reply(*alice, remove), 255);
  EXPECT_TRUE(List(*alice).empty());
  pktCreate reborn = NewCharacter("Hero");
  EXPECT_EQ(Send_For_Reply(*alice, reborn), 255) << "the name is free again";
}

TEST_F(CharacterFlowE2E, NoLivesLeftRefusesTheEntry) {
  StartServer("PLAYERLIVES=3");
  auto alice = LoggedOn("127.0.0.1", "Alice", true);
  pktCreate hero = NewCharacter("Hero");
  ASSERT_EQ(Send_For_Reply(*alice, hero), 255);
  alice.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord p = Stored(1);
  // LivesUsed 3 matches PLAYERLIVES=3 from the start settings, and it is written while the server
  // is stopped so that the restart reads it.
  p.LivesUsed = 3;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, p));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  alice = LoggedOn("127.0.0.1", "Alice", false);
  clsPktEnter enter;
  enter.Name("Hero");
  alice->Send(enter);
  // The whole answer to the entry is read, so both its texts and its reply code can be checked.
  const auto answer = alice->ReceiveAnswer();
  EXPECT_EQ(answer.Texts(), std::vector<std::string>{"Sorry, this player has no more lives left."});
  EXPECT_EQ(answer.reply, 0);
}

}  // namespace
