// The operator's console on the real server answers every line: a number
// typed wrong gets the command's usage line and no error line, each command
// says in one line what it did or why it did nothing, and the answers are
// right: a long `say` keeps its pieces full, `status` ends its lines as every
// other line, `who` counts a connection that has not logged on, `clients`
// lists no deleted account, the terrain editor names a small map's cells, and
// a connection refused at a full server is told why.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class ConsoleAnswersE2E : public ServerTest {
 protected:
  // Types the lines, then `status`, and waits for its last line: the console
  // runs its lines in turn, so every answer before it is in by then.
  void Type(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) server.Command(line);
    const int done = OutputCount("\nWorld: ");
    server.Command("status");
    ASSERT_TRUE(WaitForOutputCount("\nWorld: ", done + 1)) << Output();
  }
  // The next text line the client hears that begins with start.
  static std::string Heard(ProtocolClient& c, const std::string& start) {
    while (auto in = c.Receive()) {
      if (in->id == 41 && in->text.rfind(start, 0) == 0) return in->text;
    }
    return "(nothing heard)";
  }
};

TEST_F(ConsoleAnswersE2E, ANumberTypedWrongGetsTheUsageLineAndNoErrorLine) {
  StartServer();
  Type({"terrain open"});
  const struct {
    const char* line;
    const char* usage;
  } cases[] = {
      {"level-water abc", "level-water: level-water N lays the sea at height 100 + N"},
      {"level-water 99999", "level-water: level-water N lays the sea at height 100 + N"},
      {"level-water -5", "level-water: level-water N lays the sea at height 100 + N"},
      {"level-water 1.5", "level-water: level-water N lays the sea at height 100 + N"},
      {"map tool raise -3", "map: map tool lower|raise|level N, N a whole number"},
      {"map tool lower 1.5", "map: map tool lower|raise|level N, N a whole number"},
      {"map tool level 99999", "map: map tool lower|raise|level N, N a whole number"},
      {"map click 99999 5", "map: map click PX PY, PX and PY whole numbers"},
      {"map click 1.5 2", "map: map click PX PY, PX and PY whole numbers"},
      {"map click -1 2", "map: map click PX PY, PX and PY whole numbers"},
      {"create 1.5", "create: the seed must be a whole number"},
      {"create 99999999999", "create: the seed must be a whole number"},
      {"terrain paint 99999 5", "terrain: terrain paint U V, U and V whole numbers from 0 to 400"},
      {"terrain paint 2.5 5", "terrain: terrain paint U V, U and V whole numbers from 0 to 400"},
      {"terrain auto 1.5", "terrain: terrain auto [H], H the height above level ground, a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const int before = OutputCount(c.usage);
    Type({c.line});
    EXPECT_EQ(OutputCount(c.usage), before + 1) << Output();
  }
  const std::string out = Output();
  EXPECT_EQ(out.find("Error_"), std::string::npos) << out;
  EXPECT_EQ(out.find("Recreating world"), std::string::npos) << "no seed, no new world";
  EXPECT_EQ(out.find(" cells painted with "), std::string::npos) << "no point, no paint";
}

TEST_F(ConsoleAnswersE2E, EachCommandSaysWhatItDidOrWhyItDidNothing) {
  StartServer();
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"map tool raise 5", "map: the tool is Raise, 5 steps; map click PX PY uses it"},
      // Pixel 100 of the panel is cell 250 of the demo map.
      {"map click 100 100", "map: the ground around cell 250, 250 is raised by 5 steps"},
      {"level-water 1", "level-water: the sea is laid at height 101"},
      {"deepen-ocean", "deepen-ocean: the sea bed is dug deeper and the sea laid again"},
      {"clear-content", " items of claimed land kept"},
      {"up-min", "up-min: the game clock now reads "},
      {"up-hour", "up-hour: the game clock now reads "},
      {"up-day", "up-day: the game clock now reads "},
      {"export-players", "export-players: player.csv written, 0 characters"},
      {"top-ten", "top-ten: TopTen.txt written"},
      {"redraw", "redraw: world.bmp and worldx.bmp drawn again"},
      {"trib", "trib: TRIBUNALRULES is off in world.ini: there is no tribunal to choose"},
      {"say @TELL Nobody, hi", "say: nobody named Nobody is in the world: the tell is not sent"},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.emplace_back(c.line);
  Type(lines);
  const std::string out = Output();
  for (const auto& c : cases) EXPECT_NE(out.find(c.answer), std::string::npos) << c.line << "\n" << out;
}

TEST_F(ConsoleAnswersE2E, AFailedReloadSaysTheRunningSettingsStay) {
  StartServer();
  const std::string settings = server.Folder().Read("world.ini");
  server.Folder().Write("world.ini", settings + "\nSERVERPORT=abc\n");
  server.Command("reload");
  ASSERT_TRUE(WaitForOutput("Reload: world.ini could not be read: the running settings stay")) << Output();
  EXPECT_NE(Output().find("Error_modWorld_Init"), std::string::npos) << Output();

  server.Folder().Write("world.ini", settings);
  server.Folder().Write("item.ini", "ITEM=1\nNAME=Thing\nCLASS=GADGET\n");
  server.Command("reload");
  ASSERT_TRUE(WaitForOutput("Reload: world.ini was reloaded, but a content file could not be read")) << Output();
  EXPECT_NE(Output().find("Error_modItem_Init"), std::string::npos) << Output();
  EXPECT_EQ(OutputCount("Reloaded settings"), 0) << Output();
}

TEST_F(ConsoleAnswersE2E, WhoCountsAConnectionThatHasNotLoggedOn) {
  StartServer();
  ProtocolClient stranger;
  ASSERT_TRUE(stranger.Connect(Port(), "127.0.0.2"));
  ASSERT_TRUE(WaitForOutput("Client connected on ")) << Output();
  Type({"who"});
  EXPECT_NE(Output().find("who: 1 connection has not logged on"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("who: nobody is connected"), std::string::npos) << Output();
  // One more through the handshake, waiting for its logon.
  ProtocolClient waiting;
  ASSERT_TRUE(waiting.Connect(Port(), "127.0.0.3"));
  ASSERT_TRUE(waiting.HandshakeAndInfo2());
  Type({"who"});
  EXPECT_NE(Output().find("who: 2 connections have not logged on"), std::string::npos) << Output();
}

TEST_F(ConsoleAnswersE2E, ClientsListsNoLineForADeletedAccount) {
  std::unique_ptr<ProtocolClient> keeper, walker;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("ULTRAADMIN=ROOT", keeper, walker));
  keeper->SendText("/CLIENTDEL Bob");
  ASSERT_NE(Heard(*keeper, "Client deleted"), "(nothing heard)") << Output();
  Type({"clients"});
  const std::string out = Output();
  EXPECT_NE(out.find("clients: 1 listed"), std::string::npos) << out;
  EXPECT_EQ(out.find("U:  -  P:"), std::string::npos) << out;
}

// 300 letters without a blank behind the server's short opening: the first
// piece is cut full at 255, not after "SERVER says".
TEST_F(ConsoleAnswersE2E, ALongSayIsCutFullAfterItsShortOpening) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  const auto c = Enter_Characters(Port(), {"Alice"}, {"Hero"});
  ASSERT_EQ(c.size(), 1u) << Output();
  server.Command("say " + std::string(300, 'w'));
  EXPECT_EQ(Heard(*c[0], "SERVER says"), "SERVER says :" + std::string(242, 'w'));
  EXPECT_EQ(Heard(*c[0], "w"), std::string(58, 'w'));
}

TEST_F(ConsoleAnswersE2E, StatusLinesEndInALineFeedAlone) {
  StartServer();
  Type({});
  const std::string out = Output();
  const std::size_t from = out.rfind("Date: ");
  ASSERT_NE(from, std::string::npos) << out;
  const std::string status = out.substr(from, out.find("\nWorld: ", from) - from);
  EXPECT_NE(status.find("\nTime: "), std::string::npos) << status;
  EXPECT_EQ(status.find('\r'), std::string::npos) << status;
}

// On a map smaller than the editor's view the view names the map's own cells,
// and a paint on the map's edge says why it changed nothing.
TEST_F(ConsoleAnswersE2E, TheTerrainEditorOnASmallMapNamesItsCells) {
  StartServer("MAPSIZE=200");
  Type({"terrain open", "terrain select ROCK", "terrain paint 199 199", "terrain paint 200 200"});
  const std::string out = Output();
  EXPECT_NE(out.find("terrain: the editor is open on cells 0..200 x 0..200 (Zoom Out)"), std::string::npos) << out;
  EXPECT_NE(out.find("terrain: 3 cells painted with terrain 3 ROCK\n"), std::string::npos) << out;
  EXPECT_NE(out.find("terrain: 0 cells painted with terrain 3 ROCK: cell 200, 200 is on the map's edge or off the "
                     "map; the pencil paints cells 1 to 199"),
            std::string::npos)
      << out;
}

// Every slot held by a logged-on account, none long enough to make room: the
// next connection hears why before it is closed. A connection that has stayed
// out of the world over a minute is closed to make room instead, and on a slow
// machine the crowd takes longer than that to log on: each member that has
// been out of the world half a minute (timed from before its connect, so the
// server's count is never older) enters it first.
TEST_F(ConsoleAnswersE2E, AConnectionRefusedAtAFullServerIsToldWhy) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kYoungEnough = std::chrono::seconds(30);
  StartServer();
  struct Member {
    std::unique_ptr<ProtocolClient> client;
    Clock::time_point since;
    bool inside = false;
  };
  std::vector<Member> crowd;
  for (int n = 0; n < 100; ++n) {
    Member m{nullptr, Clock::now()};
    m.client = Logged_On(Port(), "127.4.0." + std::to_string(n + 1), "Crowd" + std::to_string(n), true);
    ASSERT_TRUE(m.client) << n << "\n" << Output();
    crowd.push_back(std::move(m));
  }
  for (Member& m : crowd) {  // the oldest first
    if (m.inside || Clock::now() - m.since < kYoungEnough) continue;
    const std::string name = "Crowd Hero " + std::to_string(&m - crowd.data());
    ASSERT_TRUE(Create_Character(*m.client, name)) << name << "\n" << Output();
    ASSERT_TRUE(Enter_World(*m.client, name)) << name << "\n" << Output();
    m.inside = true;
  }
  ProtocolClient late;
  ASSERT_TRUE(late.Connect(Port(), "127.4.1.1"));
  const auto told = late.Receive();
  ASSERT_TRUE(told) << late.LastError() << "\n" << Output();
  EXPECT_EQ(told->id, 41);
  EXPECT_EQ(told->text, "Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later.");
  EXPECT_TRUE(late.WaitForClose());
  EXPECT_TRUE(WaitForOutput("Client connection refused!")) << Output();
}

}  // namespace
