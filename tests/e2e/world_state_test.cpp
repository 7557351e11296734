// The game clock moved from the operator's console reaches the clients in the world.
#include <gtest/gtest.h>

#include <optional>

#include "protocol/messages/map_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class WorldStateE2E : public ServerTest {
 protected:
  // The hour of the next world-state message, skipping everything else.
  static std::optional<int> NextHour(ProtocolClient& c) {
    while (auto in = c.Receive()) {
      if (in->id == 22) return in->As<clsPktWorldState>().Hour();
    }
    return std::nullopt;
  }
};

TEST_F(WorldStateE2E, TheUpHourCommandSendsTheWorldStateToAClientInTheWorld) {
  StartServer();
  auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Create_Character(*c, "Hero")) << Output();
  ASSERT_TRUE(Enter_World(*c, "Hero"));

  server.Command("up-hour");
  const std::optional<int> first = NextHour(*c);
  ASSERT_TRUE(first) << Output();
  server.Command("up-hour");
  const std::optional<int> second = NextHour(*c);
  ASSERT_TRUE(second) << Output();
  EXPECT_EQ(*second, (*first + 1) % 24);
}

}  // namespace
