// A thousand idle connections from many addresses cannot lock players out:
// connections that have not logged on hold at most half of the 100 slots, and
// each new one closes the oldest of them, so a real client still logs on and
// enters at once.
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
    EXPECT_LT(took, std::chrono::seconds(2));
    client.reset();
    Flood(100);  // more strangers between the rounds
  }
  EXPECT_TRUE(server.Running());
}

}  // namespace
