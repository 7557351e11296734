// A world the server makes (at the first start on a fresh data folder, or by
// the console's create) is on disk before anyone plays in it: killed before
// any other save, the server comes back with that same world, not a new one
// beside the accounts and characters made in the first.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr const char* kMade = "modWorld_Create_World : seed = ";

class NewWorldSaveE2E : public ServerTest {
 protected:
  // Killed, then started again on the same folder: the start loads the world
  // on disk, and that world is the one the folder held at the kill.
  void Expect_Same_World_After_A_Kill() {
    const std::string world = server.Folder().Read("world.dat");
    const std::string elevation = server.Folder().Read("elevation.map");
    ASSERT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
    StartServer();
    EXPECT_NE(Output().find("World Loaded"), std::string::npos) << Output();
    EXPECT_EQ(Output().find(kMade), std::string::npos) << "a new world was made\n" << Output();
    EXPECT_EQ(server.Folder().Read("world.dat"), world);
    EXPECT_EQ(server.Folder().Read("elevation.map"), elevation);
  }
};

TEST_F(NewWorldSaveE2E, AWorldMadeAtStartUpIsOnDiskBeforeTheFirstLogon) {
  StartServer();
  ASSERT_NE(Output().find(kMade), std::string::npos) << Output();
  // Ready, listening, and no one has logged on yet.
  for (const char* name : {"world.dat", "elevation.map", "surfacewater.map", "terrain.map", "item.map"}) {
    EXPECT_TRUE(server.Folder().Exists(name)) << name << "\n" << Output();
  }
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  ASSERT_NO_FATAL_FAILURE(Expect_Same_World_After_A_Kill());
  auto alice = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(alice) << Output();
  EXPECT_TRUE(Enter_World(*alice, "Hero")) << Output();
}

TEST_F(NewWorldSaveE2E, AWorldTheConsoleCreatesIsSavedAtOnce) {
  StartServer();
  int saved = OutputCount("Global: World saved");
  server.Command("save");
  ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << Output();
  const std::string before = server.Folder().Read("elevation.map");

  saved = OutputCount("Global: World saved");
  server.Command("create 77");
  ASSERT_TRUE(WaitForOutput("World recreated.")) << Output();
  ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << "the new world was not saved\n" << Output();
  EXPECT_NE(server.Folder().Read("elevation.map"), before) << "the stores hold the old world";
  ASSERT_NO_FATAL_FAILURE(Expect_Same_World_After_A_Kill());
}

}  // namespace
