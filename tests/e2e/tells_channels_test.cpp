// Two players on the real server talk by name, world-wide and on a chat
// channel they open between them, and the operator tells one of them from the
// console. A channel name typed with a slash or the in-band mark is refused,
// and its password shows up in no name, list or log line.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

struct Heard {
  std::string text;
  int channel = 0;
  int r = 0, g = 0, b = 0;
};

class TellsChannelsE2E : public ServerTest {
 protected:
  // Reads the client's variable texts until one is the given text; the
  // message itself, or nothing when the stream ran dry first.
  static std::optional<Heard> Hear(ProtocolClient& c, const std::string& text) {
    while (auto in = c.Receive()) {
      if (in->id != 41 || in->text != text) continue;
      return Heard{in->text, in->bytes[5], in->bytes[1], in->bytes[2], in->bytes[3]};
    }
    return std::nullopt;
  }
  // The first text that begins with one of the starts, so that a wrong
  // answer ends the wait as soon as it comes.
  static std::optional<std::string> First_Of(ProtocolClient& c, const std::vector<std::string>& starts) {
    while (auto in = c.Receive()) {
      if (in->id != 41) continue;
      for (const std::string& start : starts) {
        if (in->text.rfind(start, 0) == 0) return in->text;
      }
    }
    return std::nullopt;
  }
  // Typed commands are held to one a second per player: the server's clock
  // moves on by that second at once.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(TellsChannelsE2E, TwoPlayersTellTalkGloballyAndShareAChannel) {
  StartServer();
  const std::vector<std::string> accounts = {"Alice", "Bobby"};
  const std::vector<std::string> names = {"Hero", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  ProtocolClient &hero = *c[0], &bob = *c[1];

  hero.SendText("/T Bob, hi");
  const auto told = Hear(bob, "Hero tells you: hi");
  ASSERT_TRUE(told);
  EXPECT_EQ(told->channel, 0);
  EXPECT_EQ(told->r, 225) << "colour 10";
  EXPECT_TRUE(Hear(hero, "You tell Bob : hi"));

  bob.SendText("/R hello back");
  EXPECT_TRUE(Hear(hero, "Bob tells you: hello back"));
  EXPECT_TRUE(Hear(bob, "You tell Hero : hello back"));

  Next_Command_Allowed();
  hero.SendText("/RT once more");
  EXPECT_TRUE(Hear(bob, "Hero tells you: once more"));
  EXPECT_TRUE(WaitForOutput("Hero tells Bob : once more"));

  Next_Command_Allowed();
  hero.SendText("/CHANNELCREATE Traders,xq7Secret");
  const auto opened = Hear(hero, "\\\\@@//CHANNELOPEN Traders");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->channel, 1);
  bob.SendText("/CHANNELJOIN Traders,xq7Secret");
  const auto joined = Hear(bob, "\\\\@@//CHANNELOPEN Traders");
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->channel, 1);
  EXPECT_TRUE(Hear(hero, "Bob has joined the channel."));
  EXPECT_TRUE(Hear(hero, "\\\\@@//CHANNELLIST Bob"));

  bob.SendText("anyone selling ore?", 0, 1);
  const auto onChannel = Hear(hero, "Bob says: anyone selling ore?");
  ASSERT_TRUE(onChannel);
  EXPECT_EQ(onChannel->channel, 1);
  hero.SendText("  I am ", 0, 1);
  EXPECT_TRUE(Hear(bob, "Hero says: I am"));
  EXPECT_TRUE(WaitForOutput("Channel 1 : Traders : Hero says: I am"));
  EXPECT_EQ(Output().find("xq7Secret"), std::string::npos) << "the password is never logged";

  Next_Command_Allowed();
  hero.SendText("/G hello world");
  const auto global = Hear(bob, "Hero globals:  hello world");
  ASSERT_TRUE(global);
  EXPECT_EQ(global->r + global->g + global->b, 3 * 255) << "colour 9";

  server.Command("say /T Bob, hi");
  const auto fromServer = Hear(bob, "Server tells you: hi");
  ASSERT_TRUE(fromServer);
  EXPECT_EQ(fromServer->channel, 0);
  EXPECT_TRUE(WaitForOutput("Server tells Bob : hi"));
}

TEST_F(TellsChannelsE2E, AChannelNameWithASlashOrTheMarkIsRefusedAndItsPasswordNeverShows) {
  StartServer();
  const std::vector<std::string> accounts = {"Alice", "Bobby"};
  const std::vector<std::string> names = {"Hero", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  ProtocolClient &hero = *c[0], &bob = *c[1];
  const std::string refused = "Sorry, a channel name may not hold \\ or /.";

  for (const char* typed : {"Trade/Sell,Zq8Pass", "Trade\\Sell,Zq8Pass", "\\\\@@//CHANNELCLOSE,Zq8Pass",
                                  "@@\\\\//Trade,Zq8Pass"}) {
    Next_Command_Allowed();
    hero.SendText(std::string("/CHANNELCREATE ") + typed);
    EXPECT_EQ(First_Of(hero, {"Sorry", "\\\\@@//CHANNELOPEN"}), refused) << typed;
  }
  Next_Command_Allowed();
  bob.SendText("/CHANNELJOIN Trade/Sell,Zq8Pass");
  EXPECT_EQ(First_Of(bob, {"Sorry", "\\\\@@//CHANNELOPEN"}), refused);

  Next_Command_Allowed();
  hero.SendText("/CHANNELCREATE Trade,Zq8Pass");
  const auto opened = Hear(hero, "\\\\@@//CHANNELOPEN Trade");
  ASSERT_TRUE(opened) << Output();
  EXPECT_EQ(opened->channel, 1) << "no refused name took a channel";
  Next_Command_Allowed();
  bob.SendText("/CHANNELLIST");
  std::vector<std::string> listed;
  while (auto in = bob.Receive()) {
    if (in->id != 41) continue;
    listed.push_back(in->text);
    if (in->text.rfind("    1 : ", 0) == 0) break;
  }
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back(), "    1 : Trade : Members= 1");
  for (const std::string& line : listed) EXPECT_EQ(line.find("Zq8"), std::string::npos) << line;

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_NE(Output().find("ChannelCreate : 1 : Trade : Hero"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("Zq8"), std::string::npos) << Output();
  for (const auto& entry : std::filesystem::directory_iterator(server.Folder().File("log"))) {
    const std::string text = server.Folder().Read("log/" + entry.path().filename().string());
    EXPECT_EQ(text.find("Zq8"), std::string::npos) << entry.path();
  }
}

}  // namespace
