// The world tick hands the loop back while it runs: a player's step is
// answered in the middle of the tick in which every pass falls due, and what
// the operator asks for meanwhile (a save, a stop) waits for the tick's end
// and then runs, with its message. The test holds the tick, which comes with
// the 4-second timer, at its first hand-back (the test build's "tick-hold")
// and lets it go on with "tick-release".
#include <gtest/gtest.h>

#include <string>

#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class TickHandBackE2E : public ServerTest {
 protected:
  // The next tick is the one in which every pass falls due, held at its first hand-back.
  void Hold_The_All_Due_Tick() {
    server.Command("tick-hold 43199");
    ASSERT_TRUE(WaitForOutput("Tick hold armed")) << Output();
    ASSERT_TRUE(WaitForOutput("Tick held")) << Output();
  }

  // Where a text first stands in the output (npos when it does not).
  std::size_t At(const std::string& text) const { return Output().find(text); }
};

TEST_F(TickHandBackE2E, AStepIsAnsweredAndASaveWaitsForTheTicksEnd) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Strider"}, {"Strider"})) << Output();
  auto players = Enter_Characters(Port(), {"Strider"}, {"Strider"});
  ASSERT_EQ(players.size(), 1U) << Output();
  const int savesBefore = OutputCount("World saved");

  Hold_The_All_Due_Tick();
  // In the middle of the tick: the step is answered, the tick has not ended.
  EXPECT_NE(Step_Result(Walk_Step(*players[0], 3)), -1) << Output();
  server.Command("save");
  ASSERT_TRUE(WaitForOutput("The world tick is running: the save starts when it ends.")) << Output();
  EXPECT_EQ(OutputCount("World saved"), savesBefore) << "no save in the middle of the tick";

  server.Command("tick-release");
  ASSERT_TRUE(WaitForOutputCount("World saved", savesBefore + 1)) << Output();
  EXPECT_LT(At("Tick released"), Output().rfind("World saved")) << "the save ran after the tick";

  // The world it saved loads at the next start.
  players.clear();
  server.Command("exit");
  ASSERT_EQ(server.WaitForExit(), 0) << Output();
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  EXPECT_TRUE(WaitForOutput("World Loaded")) << Output();
}

TEST_F(TickHandBackE2E, AStopAskedForDuringTheTickEndsWithEverySave) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Stayer"}, {"Stayer"})) << Output();
  auto players = Enter_Characters(Port(), {"Stayer"}, {"Stayer"});
  ASSERT_EQ(players.size(), 1U) << Output();

  Hold_The_All_Due_Tick();
  server.Command("exit");
  ASSERT_TRUE(WaitForOutput("stopping after this tick")) << Output();
  EXPECT_TRUE(server.Running()) << "the server runs on to the tick's end";

  server.Command("tick-release");
  ASSERT_EQ(server.WaitForExit(), 0) << Output();
  EXPECT_LT(At("Tick released"), At("Server stopped.")) << Output();
  const std::size_t saved = Output().rfind("World saved");
  EXPECT_TRUE(saved != std::string::npos && saved > At("Tick released")) << "the stop saved the world\n" << Output();

  // The character who was in the world when the stop came is on disk with it.
  players.clear();
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  ASSERT_TRUE(WaitForOutput("World Loaded")) << Output();
  auto again = Enter_Characters(Port(), {"Stayer"}, {"Stayer"});
  EXPECT_EQ(again.size(), 1U) << Output();
}

}  // namespace
