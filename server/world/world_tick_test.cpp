/*
 * Tests the world tick driver by swapping each periodic pass for a recorder and driving
 * modWorld_Process_World one tick at a time. The tick counter runs up to 43199 and then wraps to
 * 0. The tests check which passes run on which ticks, and that the disable box silences only the
 * water, rain, air, wind and groundwater group. They also check that timing lines appear only with
 * the timer box ticked, and how the online count is built and sent. SetUp resets the tick module
 * first, then installs the recorders and clears what they saw; TearDown resets the module again.
 */
#include "world/world_tick.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "platform/console_model.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/small_world.h"

namespace {

// What the recording passes saw: how often each ran, and the phases given.
std::map<std::string, int> g_calls;
std::vector<int> g_waterPhases;

// operator[] creates an entry only for a pass that ran, so comparing whole maps also proves that a
// pass left out of an expected map never ran.
void Record(const char* name) { ++g_calls[name]; }

// The lambdas are given in the member order of WorldTickPasses; only the water and groundwater
// passes receive the phase, and only water's phase is kept.
WorldTickPasses Recorders() {
  return {[](std::int16_t phase) {
            Record("water");
            g_waterPhases.push_back(phase);
          },
          [] { Record("rain"); },
          [] { Record("air"); },
          [] { Record("wind"); },
          [](std::int16_t) { Record("groundwater"); },
          [] { Record("grass"); },
          [] { Record("items"); },
          [] { Record("war"); },
          [] { Record("underground"); },
          [] { Record("fisharea"); }};
}

class WorldTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Console_Init();
    modWorld_Init_Tick();
    SetWorldTickPasses(Recorders());
    g_calls.clear();
    g_waterPhases.clear();
    // Each test starts with world processing enabled, so every pass runs unless the test ticks
    // this box itself.
    Box("chkDisableWorldProcessing", false);
  }
  void TearDown() override { modWorld_Init_Tick(); }
  // Writes the checkbox value straight into the console model that the tick code reads.
  static void Box(const char* name, bool ticked) { platform::Console().CheckBoxes[name].Value = ticked; }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) modWorld_Process_World();
  }
  // Both are built fresh for each test; the clock does not move unless it is advanced, so measured
  // timings read 0.
  SmallWorld world;
  FakeClock clock;
};

// 43200 calls reach ticks 1..43199 and then 0, a full cycle. The counts give the periods: grass
// runs every 720 ticks, items every 5, war every 15, and underground and fisharea every 1440. Air
// runs on ticks 0, 59, …, 43188, which is 733 calls, i.e. 43199/59+1.
TEST_F(WorldTickTest, FortyEightHoursOfTicksRunEachPassOnItsPeriod) {
  Ticks(43200);
  EXPECT_EQ(World_Tick, 0);
  // Every count includes tick 0 at the wrap, which 13 and 59 do not divide into 43200.
  const std::map<std::string, int> expected{{"water", 43200},
                                            {"rain", 43200},
                                            {"air", 43199 / 59 + 1},
                                            {"wind", 43199 / 59 + 1},
                                            {"groundwater", 43199 / 13 + 1},
                                            {"grass", 60},
                                            {"items", 8640},
                                            {"war", 2880},
                                            {"underground", 30},
                                            {"fisharea", 30}};
  EXPECT_EQ(g_calls, expected);
  // The phase handed to water alternates with the ticks: tick 1 gets 1, tick 2 gets 0.
  EXPECT_EQ(g_waterPhases[0], 1) << "the first tick is 1, an odd phase";
  EXPECT_EQ(g_waterPhases[1], 0);
}

TEST_F(WorldTickTest, TickZeroAfterTheLastRunsEveryPeriodicPass) {
  // From 43198 the first call reaches 43199 and the second wraps to 0, where every period divides,
  // so each pass runs exactly once.
  World_Tick = 43198;
  Ticks(1);
  EXPECT_EQ(World_Tick, 43199);
  // Forgets the 43199 tick so that only the wrap tick is compared.
  g_calls.clear();
  Ticks(1);
  EXPECT_EQ(World_Tick, 0);
  const std::map<std::string, int> everyPass{{"water", 1},       {"rain", 1},    {"air", 1},   {"wind", 1},
                                             {"groundwater", 1}, {"grass", 1},   {"items", 1}, {"war", 1},
                                             {"underground", 1}, {"fisharea", 1}};
  EXPECT_EQ(g_calls, everyPass);
}

TEST_F(WorldTickTest, DisableWorldProcessingStopsOnlyWaterRainAirWindAndGroundWater) {
  Box("chkDisableWorldProcessing", true);
  // Ticks 1..1439 and then 0: grass runs on 720 and 0 (2 calls), items 1440/5 = 288 times, war 96
  // times, and underground and fisharea only at 0.
  Ticks(1440);
  const std::map<std::string, int> expected{
      {"grass", 2}, {"items", 288}, {"war", 96}, {"underground", 1}, {"fisharea", 1}};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(WorldTickTest, TimingLinesOnlyWhileShowTimerIsTicked) {
  World_Tick = 1439;  // the next tick is 1440: every step but the 13- and 59-tick ones
  Ticks(1);
  // Without chkShowTimer, no log line may carry a timing label.
  for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Note_Process_"), std::string::npos) << line;

  // Sets the tick back so the timed run also lands on 1440; the log is emptied so that only this
  // tick's lines are read.
  World_Tick = 1439;
  Box("chkShowTimer", true);
  world.Clear();
  Ticks(1);
  std::vector<std::string> labels;
  // The label is each line up to and including " : ", which leaves out the measured value.
  for (const std::string& line : world.LogLines()) labels.push_back(line.substr(0, line.find(" : ") + 3));
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Note_Process_Water/Rain : ", "Note_Process_Grass : ", "Note_Process_Items : ",
                                      "Note_Process_War : ", "Note_Process_UnderGround/FishArea : "}));
  EXPECT_EQ(world.LogLines()[0], "Note_Process_Water/Rain : 0") << "the fake clock stands still during the tick";
}

// Builds the bytes the server is expected to send: a client-list message with its list cleared and
// the count text as its name.
std::vector<std::uint8_t> CountMessage(const std::string& count) {
  clsPktClientList m;
  m.ClearList(-1);
  m.Name(count);
  return m.GetData();
}

// Counted: Alice, Bob and Dave, i.e. 3. A name must be non-blank after trimming, not secret, and
// in a slot that is not free. Every slot that is not free is told, secret or nameless.
TEST_F(WorldTickTest, OnlineCountCountsNamedVisibleConnectionsAndGoesToEverySlotInUse) {
  struct Slot {
    std::int16_t index;
    std::int16_t state;
    std::int16_t secret;
    const char* name;
    bool counted;
  } slots[] = {
      {1, ClientInWorld, 0, "Alice", true},
      {2, 4, 0, "  Bob", true},                // choosing a character; leading blanks go
      {3, 1, 0, "", false},                    // still awaiting the version: no name yet
      {4, ClientInWorld, -1, "Carol", false},  // secret: not counted, still told
      {5, 3, 0, "     ", false},               // blanks only
      {100, 5, 0, "Dave", true},               // the last slot
      {7, ClientFree, 0, "Ghost", false},      // a free slot keeps an old name: neither counted nor told
  };
  for (const Slot& s : slots) {
    // ClientAt gives the live record, so these fields are exactly what modWorld_Send_Online_Count
    // reads.
    ClientRecord& c = ClientAt(s.index);
    c.ClientState = s.state;
    c.Secret = s.secret;
    c.ClientName.Assign(s.name);
  }
  modWorld_Send_Online_Count();

  const std::vector<std::uint8_t> expected = CountMessage("3");
  // 22 bytes: the message ID at byte 0, the count text "3" at byte 1, and 255 as the last byte.
  ASSERT_EQ(expected.size(), 22u);
  EXPECT_EQ(expected[0], 29);
  EXPECT_EQ(expected[21], 255) << "ClearList";
  EXPECT_EQ(std::string(expected.begin() + 1, expected.begin() + 2), "3");
  std::vector<std::int16_t> told;
  for (const SentMessage& m : world.sent) {
    told.push_back(m.connection);
    EXPECT_EQ(m.bytes, expected);
    EXPECT_EQ(m.checkByte, -1);
    EXPECT_EQ(m.checksum, -1);
  }
  // Sends follow slot order, and the free slot 7 gets none.
  EXPECT_EQ(told, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 100}));
  // The name field is fixed at 20 characters: trimming stores "Bob" followed by 17 blanks.
  EXPECT_EQ(ClientAt(2).ClientName.Raw(), "Bob" + std::string(17, ' ')) << "stored back trimmed";
}

// With no slot in use, nothing is sent at all.
TEST_F(WorldTickTest, OnlineCountWithNobodyConnectedGoesNowhere) {
  modWorld_Send_Online_Count();
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(WorldTickTest, OnlineCountRidesOnTheSiegePeriod) {
  ClientAt(1).ClientState = ClientInWorld;
  ClientAt(1).ClientName.Assign("Alice");
  // 45 ticks reach 15, 30 and 45, each running the war pass and sending one count to Alice's slot:
  // 3 sends.
  Ticks(45);
  EXPECT_EQ(world.sent.size(), 3u);
  EXPECT_EQ(g_calls["war"], 3);
}

}  // namespace
