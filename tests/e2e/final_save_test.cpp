// A stop whose world save fails tells a service manager so: the server exits
// with status 4 instead of 0, and the log says what was lost.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "core/server_state.h"
#include "testkit/server_fixture.h"

namespace {

class FinalSaveE2E : public ServerTest {};

TEST_F(FinalSaveE2E, AStopWhoseSaveFailsExitsWithItsOwnStatus) {
  StartServer();
  // A folder where world.dat stood: no save can replace it.
  std::filesystem::remove(server.Folder().File("world.dat"));
  std::filesystem::create_directory(server.Folder().File("world.dat"));
  EXPECT_EQ(server.Signal(SIGTERM), kExitFinalSaveFailed) << Output();
  EXPECT_EQ(OutputCount("The final world save failed: the play since the last completed save is lost."), 1);

  // With the stores sound again, the same stop exits 0.
  std::filesystem::remove(server.Folder().File("world.dat"));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  server.Command("exit");
  EXPECT_EQ(server.WaitForExit(), 0) << Output();
}

}  // namespace
