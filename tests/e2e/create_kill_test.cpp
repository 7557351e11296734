// The console's create says "World recreated." only once the new world is
// committed on the disk: a kill at once after the line brings back the new
// world, and a kill while its save is still being written comes before the
// line, so the players were never told of a world a restart does not have.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <string>
#include <thread>

#include "testkit/server_process.h"

namespace {

constexpr const char* kRecreated = "World recreated.";

TEST(CreateKillE2E, ARestartBringsBackTheNewWorldExactlyWhenThePlayersWereToldOfIt) {
  struct Case {
    const char* name;
    const char* killAtSaveStep;  // the first step of the save that follows the create; none: a kill -9 by the test
  } cases[] = {{"killed at once after the line", nullptr}, {"killed before the new world's save is journaled", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerProcess first;
    first.UseDemoContent();
    ASSERT_TRUE(first.StartReady({"--yes", "--seed", "1000"})) << first.Output();
    ASSERT_EQ(first.Signal(SIGTERM), 0) << first.Output();
    const std::string dir = first.Folder().Path();
    const std::string old = first.Folder().Read("elevation.map");

    ServerProcess killed;
    if (c.killAtSaveStep) killed.SetEnv("TARROWMERE_KILL_AT_SAVE_STEP", c.killAtSaveStep);
    ASSERT_TRUE(killed.StartReady({"--dir", dir, "--yes"})) << killed.Output();
    ASSERT_NE(killed.Output().find("World Loaded"), std::string::npos) << killed.Output();
    killed.Command("create 77");
    if (c.killAtSaveStep) {
      ASSERT_EQ(killed.WaitForExit(std::chrono::seconds(60)), 128 + SIGKILL) << killed.Output();
    } else {
      // As soon as the line shows: no save of this run may finish meanwhile.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (killed.Output().find(kRecreated) == std::string::npos && killed.Running() &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ASSERT_EQ(killed.Signal(SIGKILL), 128 + SIGKILL) << killed.Output();
      ASSERT_NE(killed.Output().find(kRecreated), std::string::npos) << killed.Output();
    }
    const bool told = killed.Output().find(kRecreated) != std::string::npos;

    ServerProcess restarted;
    ASSERT_TRUE(restarted.StartReady({"--dir", dir, "--yes"})) << restarted.Output();
    EXPECT_NE(restarted.Output().find("World Loaded"), std::string::npos) << restarted.Output();
    EXPECT_EQ(restarted.Output().find("modWorld_Create_World : seed = "), std::string::npos) << restarted.Output();
    const bool newWorld = first.Folder().Read("elevation.map") != old;
    EXPECT_EQ(newWorld, told) << (told ? "the players were told of a world the restart lost"
                                       : "a world no one was told of came back");
    EXPECT_EQ(restarted.Signal(SIGKILL), 128 + SIGKILL);
  }
}

}  // namespace
