// One player flooding the server with well-framed but invalid requests does
// not keep another from its answers: each connection is served a bounded
// share in turn, and a flooder whose unhandled input passes the input cap is
// closed (and here comes straight back for more).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "testkit/request_flood.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class RequestFloodE2E : public ServerTest {};

TEST_F(RequestFloodE2E, AnotherPlayerIsAnsweredWhileOneFloodsTheServerWithInvalidRequests) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Flood", "Alice"}, {"Flooder", "Hero"})) << Output();
  auto clients = Enter_Characters(Port(), {"Flood", "Alice"}, {"Flooder", "Hero"});
  ASSERT_EQ(clients.size(), 2u) << Output();
  std::unique_ptr<ProtocolClient> flooder = std::move(clients[0]);
  ProtocolClient& other = *clients[1];

  std::atomic<bool> stop{false};
  std::atomic<std::size_t> sent{0};
  std::atomic<int> closed{0};
  std::thread flood([&] {
    while (!stop) {
      if (!flooder) {  // back in after being closed
        flooder = Logged_On(Port(), "127.0.0.1", "Flood", false);
        if (!flooder || !Enter_World(*flooder, "Flooder")) return;
      }
      const FloodResult r = Flood(*flooder, Invalid_Requests(*flooder), stop, &sent);
      if (r.closed) {
        ++closed;
        flooder.reset();
      }
    }
  });

  // Wait until the flood is under way, then ask for answers while it goes on.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (sent < 1000 && closed == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  int answered = 0;
  for (int i = 0; i < 40; ++i) answered += Step_Answered(other, i % 2 == 0 ? 2 : 6) ? 1 : 0;
  const std::size_t sentMeanwhile = sent;
  const int closedMeanwhile = closed;
  stop = true;
  flood.join();

  EXPECT_EQ(answered, 40);
  EXPECT_GT(sentMeanwhile, 1000u) << "the flood ran while the answers came";
  if (closedMeanwhile > 0) {
    EXPECT_TRUE(WaitForOutput("Input buffer full")) << "a flooder is closed at the input cap\n" << Output();
  }
  EXPECT_TRUE(server.Running());
}

}  // namespace
