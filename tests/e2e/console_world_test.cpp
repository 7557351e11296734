// The operator's world commands typed on the console of the running server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

// Adds to the server fixture a file poll, a BMP size reader and a logon helper, which the tests
// below use to check what console commands write to the data folder and print.
class ConsoleWorldE2E : public ServerTest {
 protected:
  // Waits for the file to appear in the data folder.
  bool WaitForFile(const std::string& name) {
    // Polls every 10 ms until kPatience has passed; false means the file never appeared, and
    // callers turn that into a failed assertion that prints the server's output.
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      if (server.Folder().Exists(name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Width and height of a BMP in the data folder.
  std::pair<int, int> BmpSize(const std::string& name) {
    const std::string bytes = server.Folder().Read(name);
    // Offsets 18 and 22 hold the width and height of the BMP header, so at least 26 bytes are
    // needed; a missing or cut-off file reads as 0 x 0, which fails the size checks instead of
    // reading past the end.
    if (bytes.size() < 26) return {0, 0};
    // Builds a little-endian 32-bit value and casts each byte to uint8_t first so a char with its
    // high bit set does not sign-extend; bytes CC 00 00 00 give 204.
    auto u32 = [&](std::size_t at) {
      return static_cast<int>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                              static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                              static_cast<std::uint8_t>(bytes[at + 3]) << 24);
    };
    return {u32(18), u32(22)};
  }
  // Returns null at the first step that fails: connect, handshake, a logon reply other than 255,
  // or no message after the logon.
  std::unique_ptr<ProtocolClient> LoggedOn(const std::string& name, const std::string& password,
                                           const std::string& email) {
    auto c = std::make_unique<ProtocolClient>();
    if (!c->Connect(Port()) || !c->HandshakeAndInfo2()) return nullptr;
    if (c->Logon(name, password, true, email).reply != 255) return nullptr;
    if (!c->Receive()) return nullptr;  // the online count
    return c;
  }
};

TEST_F(ConsoleWorldE2E, FixItemsAndTheMapModeWriteTheirResults) {
  StartServer();
  server.Command("fix-items");
  ASSERT_TRUE(WaitForOutput("Fixed items")) << Output();
  EXPECT_EQ(Output().find("Error_cmdFixItems_Click"), std::string::npos) << Output();

  // The start-up drew the panel once; the mode's click draws it again.
  ASSERT_TRUE(server.Folder().Exists("world.bmp"));
  // Both pictures are removed first, so the wait below can only be met by files that the mode's
  // redraw writes.
  std::filesystem::remove(server.Folder().File("world.bmp"));
  std::filesystem::remove(server.Folder().File("worldx.bmp"));
  server.Command("map mode elevation");
  // Only worldx.bmp is awaited; world.bmp is then read straight away, so the test needs it to be
  // written no later than worldx.bmp.
  ASSERT_TRUE(WaitForFile("worldx.bmp")) << Output();
  EXPECT_EQ(BmpSize("world.bmp"), (std::pair<int, int>{204, 204}));
  EXPECT_EQ(BmpSize("worldx.bmp"), (std::pair<int, int>{204, 204}));
  EXPECT_NE(server.Folder().Read("world.bmp"), server.Folder().Read("worldx.bmp")) << "the grid";
}

TEST_F(ConsoleWorldE2E, TheZoomToolRedrawsOnlyWorldBmp) {
  StartServer();
  std::filesystem::remove(server.Folder().File("world.bmp"));
  std::filesystem::remove(server.Folder().File("worldx.bmp"));
  server.Command("map tool zoom");
  // The click comes after the tool is chosen, so it runs as a zoom and not as a terrain change.
  server.Command("map click 100 100");
  ASSERT_TRUE(WaitForOutput("Map Center= ")) << Output();
  ASSERT_TRUE(WaitForFile("world.bmp")) << Output();
  EXPECT_EQ(BmpSize("world.bmp"), (std::pair<int, int>{204, 204}));
  // Both files were removed above, so the absence of worldx.bmp shows the zoom's redraw wrote only
  // world.bmp.
  EXPECT_FALSE(server.Folder().Exists("worldx.bmp")) << "the zoom draws no grid picture";
}

TEST_F(ConsoleWorldE2E, TheClientListShowsTheAccountWithoutItsPassword) {
  StartServer();
  auto c = LoggedOn("Listed", "Zq7Hidden", "listed@example.org");
  ASSERT_TRUE(c) << Output();
  server.Command("clients");
  ASSERT_TRUE(WaitForOutput("clients: ")) << Output();
  // The P: field must be empty, so the password is never printed; icase lets the name and address
  // match in any letter case.
  const std::regex line("U:Listed  -  P:  -  E:listed@example\\.org\\n", std::regex::icase);
  EXPECT_TRUE(std::regex_search(Output(), line)) << Output();
  // An upper-case filter on the address still lists the one account.
  server.Command("clients EXAMPLE.ORG");
  // WaitForOutputCount counts every "clients: " line so far, so each later command waits for one
  // more than the one before.
  ASSERT_TRUE(WaitForOutputCount("clients: ", 2)) << Output();
  EXPECT_NE(Output().find("clients: 1 listed"), std::string::npos) << Output();
  // Filtering by the start of the password lists no one, so the password cannot be found by
  // searching either.
  server.Command("clients Zq7");
  ASSERT_TRUE(WaitForOutputCount("clients: ", 3)) << Output();
  EXPECT_NE(Output().find("clients: 0 listed"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("Zq7Hidden"), std::string::npos);
}

TEST_F(ConsoleWorldE2E, DisconnectClosesTheSlotThatWhoLists) {
  StartServer();
  auto c = LoggedOn("Dropped", "pw", "");
  ASSERT_TRUE(c) << Output();
  server.Command("who");
  ASSERT_TRUE(WaitForOutput("-Dropped : ")) << Output();
  std::smatch found;
  const std::string out = Output();
  // Captures the slot number before "-Dropped" and the whole listed line; substr(1) drops the
  // leading line feed so the line can be found inside the disconnect message.
  ASSERT_TRUE(std::regex_search(out, found, std::regex("\\n(\\d+)-Dropped : [^\\n]*")));
  const std::string slot = found[1];
  const std::string listed = found[0].str().substr(1);
  server.Command("disconnect " + slot);
  EXPECT_TRUE(c->WaitForClose());
  EXPECT_TRUE(WaitForOutput("Client " + listed + " was forcefully disconnected.")) << Output();
  // The slot is free: a second try only gets the usage line.
  server.Command("disconnect " + slot);
  EXPECT_TRUE(WaitForOutput("disconnect: give the slot")) << Output();
}

TEST_F(ConsoleWorldE2E, TheWorldButtonsRunInTurnFromTheConsole) {
  StartServer();
  std::filesystem::remove(server.Folder().File("world.bmp"));
  // The lines are typed without waiting: the console runs them in order, so the answer to the last
  // one, who, means every earlier command has finished.
  server.Command("level-water");
  server.Command("level-water abc");
  server.Command("trib");
  server.Command("top-ten");
  server.Command("export-players");
  server.Command("clear-content");
  server.Command("redraw");
  server.Command("who");
  ASSERT_TRUE(WaitForOutput("who: nobody is connected")) << Output();
  const std::string out = Output();
  // Without a number, level-water asks for the altitude; with a non-number, it prints its usage
  // line instead.
  EXPECT_NE(out.find("level-water: give the altitude"), std::string::npos) << out;
  EXPECT_NE(out.find("level-water: level-water N lays the sea at height 100 + N"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error_cmdLevelWater_Click"), std::string::npos) << out;
  EXPECT_EQ(TraceCount("modTribunal_Process"), 0) << "no tribunal without its rules";
  EXPECT_TRUE(server.Folder().Exists("TopTen.txt"));
  EXPECT_TRUE(server.Folder().Exists("player.csv"));
  EXPECT_EQ(BmpSize("world.bmp"), (std::pair<int, int>{204, 204}));
  EXPECT_EQ(out.find("Error_cmdClearContent_Click"), std::string::npos) << out;
}

TEST_F(ConsoleWorldE2E, FullMapUnderWritesBothPicturesOfTheWholeMap) {
  StartServer();
  server.Command("fullmap under");
  // The underground picture covers the whole map at 504 x 504, larger than the 204 x 204 panel.
  ASSERT_TRUE(WaitForOutput("fullmap: fullworld.bmp and fullworldx.bmp written, 504 x 504 pixels of the underground"))
      << Output();
  EXPECT_EQ(BmpSize("fullworld.bmp"), (std::pair<int, int>{504, 504}));
  EXPECT_EQ(BmpSize("fullworldx.bmp"), (std::pair<int, int>{504, 504}));
  EXPECT_NE(server.Folder().Read("fullworld.bmp"), server.Folder().Read("fullworldx.bmp")) << "the grid";
}

TEST_F(ConsoleWorldE2E, AppliedTerrainReachesThePlayersViews) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  const auto c = Enter_Characters(Port(), {"Alice"}, {"Hero"});
  ASSERT_EQ(c.size(), 1u) << Output();
  server.Command("terrain open");
  server.Command("terrain select GRASSLAND");
  server.Command("terrain paint 10 10");
  server.Command("who");  // the console goes on while the editor is open
  server.Command("terrain apply");
  ASSERT_TRUE(WaitForOutput("terrain: the changes are applied to the world")) << Output();
  const std::string out = Output();
  EXPECT_NE(out.find(" cells painted with terrain 1 GRASSLAND"), std::string::npos) << out;
  EXPECT_NE(out.find("-Alice : Hero : "), std::string::npos) << out;
  // The editor's own picture is 404 x 404, a different size from the map panel.
  EXPECT_EQ(BmpSize("terrainedit.bmp"), (std::pair<int, int>{404, 404}));
  // The view comes again: its start message, whatever the upkeep sent before it.
  bool view = false;
  // Skips every other message until one with id 15 arrives; if Receive returns nothing first, the
  // loop stops and the check below fails.
  while (!view) {
    const auto m = c[0]->Receive();
    if (!m) break;
    view = m->id == 15;
  }
  EXPECT_TRUE(view) << "no view after the terrain was applied";
}

// The demo map (MAPSIZE 500) has land parcels for cells 0..499: its last row
// and column take the editor's terrain without asking the land grid about
// cells it does not hold.
TEST_F(ConsoleWorldE2E, TerrainApplyWritesEveryCellAndStaysOnTheLandGrid) {
  StartServer();
  server.Command("terrain open");
  server.Command("terrain select ROCK");
  server.Command("terrain auto -100");  // every cell of elevation 0 and above
  ASSERT_TRUE(WaitForOutput(" cells of the high ground marked with terrain 3 ROCK")) << Output();
  server.Command("terrain apply");
  ASSERT_TRUE(WaitForOutput("terrain: the changes are applied to the world")) << Output();
  // Counts the save lines already printed, so a save line from before this command cannot satisfy
  // the wait.
  const int saved = OutputCount("Global: World saved");
  server.Command("save");
  ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << Output();
  EXPECT_EQ(Output().find("Error_modMisc_Is_Land_Unclaimed"), std::string::npos) << Output();
  const std::string terrain = server.Folder().Read("terrain.map");
  // One byte per cell of a 501 x 501 grid, rows and columns 0..500; every byte must be 3, the ROCK
  // number in the log line above.
  ASSERT_EQ(terrain.size(), 501u * 501u);
  EXPECT_EQ(terrain.find_first_not_of('\x03'), std::string::npos) << "every cell, the edges too, is ROCK";
}

}  // namespace
