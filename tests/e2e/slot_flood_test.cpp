// A thousand idle connections from many addresses cannot lock players out:
// connections that have not logged on hold at most half of the 100 slots, and
// each new one closes the oldest of them, so a real client still logs on and
// enters at once. Nor can a crowd that logs on and stays at the character
// list: with every slot taken, a newcomer closes the one that has sat there
// longest, once that is over a minute.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kHeld = 1000;
constexpr int kMaxCrowd = 99;  // with one player in the world, every slot

class SlotFloodE2E : public ServerTest {
 protected:
  void SetUp() override {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    old_ = files;
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  void TearDown() override {
    flood_.clear();
    ServerTest::TearDown();
    ::setrlimit(RLIMIT_NOFILE, &old_);
  }

  // Opens count idle connections, two from each address of 127.1.x.y.
  void Flood(int count) {
    for (int n = 0; n < count; ++n) {
      const int address = next_++ / 2;
      auto c = std::make_unique<ProtocolClient>(std::chrono::milliseconds(200));
      const std::string from = "127.1." + std::to_string(address / 250) + "." + std::to_string(address % 250 + 1);
      if (c->Connect(Port(), from)) flood_.push_back(std::move(c));
    }
  }

  std::vector<std::unique_ptr<ProtocolClient>> flood_;
  int next_ = 0;
  rlimit old_{};
};

TEST_F(SlotFloodE2E, ARealClientLogsOnAndEntersWhileAThousandConnectionsAreHeld) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  Flood(kHeld);
  ASSERT_GE(flood_.size(), static_cast<std::size_t>(kHeld / 2)) << "the flood could not be opened";

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto start = std::chrono::steady_clock::now();
    auto client = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(client) << Output();
    ASSERT_TRUE(Enter_World(*client, "Hero")) << Output();
    const auto took = std::chrono::steady_clock::now() - start;
    // A door the flood held would stay shut for good; the bound only has to
    // leave room for a sanitizer build on a busy machine.
    EXPECT_LT(took, std::chrono::seconds(8));
    client.reset();
    Flood(100);  // more strangers between the rounds
  }
  EXPECT_TRUE(server.Running());
}

class IdleCrowdE2E : public ServerTest {};

TEST_F(IdleCrowdE2E, ARealClientEntersWithinNinetySecondsOfACrowdTakingEverySlotAtTheCharacterList) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Late"})) << Output();
  auto inWorld = Enter_Characters(Port(), {"Alice"}, {"Hero"});
  ASSERT_EQ(inWorld.size(), 1u) << Output();

  // The crowd: 98 of the other 99 slots, logged on to new accounts, one
  // address each, staying at the character list.
  std::vector<std::unique_ptr<ProtocolClient>> crowd;
  auto join = [&](int n) {
    auto c = Logged_On(Port(), "127.3.0." + std::to_string(n + 1), "Crowd" + std::to_string(n), true);
    if (!c) return false;
    crowd.push_back(std::move(c));
    return true;
  };
  for (int n = 0; n < kMaxCrowd - 1; ++n) ASSERT_TRUE(join(n)) << n << "\n" << Output();
  AdvanceClock(61);
  // The last slot goes to one more, who has not sat there a minute.
  ASSERT_TRUE(join(kMaxCrowd - 1)) << Output();
  EXPECT_EQ(OutputCount("stayed out of the world"), 0) << Output();

  // The newcomer takes the slot of the one that logged on first: neither
  // the player in the world, there longest of all, nor the young one.
  auto late = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(late) << Output();
  ASSERT_TRUE(Enter_World(*late, "Late")) << Output();
  EXPECT_TRUE(crowd.front()->WaitForClose());
  EXPECT_TRUE(WaitForOutput("closed for a new one: every slot was taken and it had stayed out of the world for "))
      << Output();
  EXPECT_EQ(OutputCount("stayed out of the world"), 1) << Output();
  EXPECT_EQ(OutputCount("seconds, IP: 127.3.0.1\n"), 1) << Output();
  // Had it been closed, that happened before the newcomer's logon was answered.
  crowd.back()->SetPatience(std::chrono::milliseconds(200));
  EXPECT_FALSE(crowd.back()->WaitForClose()) << "the young one stays";

  // The player in the world hears of the arrival.
  bool heard = false;
  while (auto in = inWorld.front()->Receive()) {
    if (in->id == 41 && in->text == "Late has entered the world.") {
      heard = true;
      break;
    }
  }
  EXPECT_TRUE(heard);
  EXPECT_TRUE(server.Running());
}

}  // namespace
