/*
 * Checks who receives each effect and the exact bytes sent. Send_Data is tapped into `sent` and
 * error lines into g_lines. Three connections are placed: 1 and 2 in the world, and 3 in another
 * state on 1's cell. In the animation table only entries 3 and 300 are in use.
 */
#include "world/view/effect_broadcasts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/misc/animation.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/player_view.h"

namespace {

// One Send_Data call: the connection, the message bytes and the two trailing arguments.
struct Sent {
  std::int16_t index;
  std::vector<std::uint8_t> bytes;
  std::int16_t randomByte, checksumByte;
};

std::vector<std::string> g_lines;
void Capture(const std::string& line) { g_lines.push_back(line); }

// Three connections: 1 and 2 in the world far apart on the surface, 3 still
// entering the world although its character stands where 1 stands.
class EffectBroadcastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    SetErrorSink(&Capture);
    SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t r, std::int16_t c) {
      sent.push_back({index, {data.begin(), data.end()}, r, c});
      return std::int16_t{-1};
    });
    // 301 entries cover indices 0 to 300. Index 301 is outside the table, and 2 is present but not
    // in use.
    Animations.assign(301, AnimationRecord{});
    Animations[3].InUse = -1;
    Animations[300].InUse = -1;
    Clients_Init();
    modPlayer_Init_Slots(10);
    Place(1, 1, ClientInWorld, 50, 50);
    Place(2, 2, ClientInWorld, 200, 200);
    Place(3, 3, 5, 50, 50);
  }
  void TearDown() override {
    SetSendTap(nullptr);
    SetErrorSink(nullptr);
    Animations.clear();
  }
  // Marks the connection's state and slot, puts its character at (x, y), then lets
  // modPlayer_View_Change work out the view window.
  static void Place(std::int16_t connection, std::int16_t slot, std::int16_t state, std::int16_t x, std::int16_t y) {
    ClientRecord& c = ClientAt(connection);
    c.ClientState = state;
    c.PlayerIndex = slot;
    PlayerRecord& p = PlayerAt(slot);
    p.InUse = -1;
    p.ConnectionIndex = connection;
    p.Xpos = x;
    p.Ypos = y;
    p.ViewOffset = 5;  // the centred window that entering the world sets
    modPlayer_View_Change(slot);
  }
  std::vector<std::int16_t> Receivers() const {
    std::vector<std::int16_t> r;
    for (const Sent& s : sent) r.push_back(s.index);
    return r;
  }
  std::vector<Sent> sent;
};

using Bytes = std::vector<std::uint8_t>;

// Only connection 1 sees (50, 52); 3 stands there but is not in the world. Animation 300 goes out
// little-endian as 44, 1 (44 + 256). The x of -1 is sent as 255, 255, and connection 5 gets its
// copy without any view check.
TEST_F(EffectBroadcastTest, AnimationGoesToThoseWhoSeeTheCellWithBothCheckBytes) {
  modMisc_Send_Animation(300, 50, 52, 0, 0);
  modMisc_Send_Animation(3, -1, 50, 0, 5);
  ASSERT_EQ(Receivers(), (std::vector<std::int16_t>{1, 5}));
  EXPECT_EQ(sent[0].bytes, (Bytes{70, 44, 1, 50, 0, 52, 0}));
  EXPECT_EQ(sent[1].bytes, (Bytes{70, 3, 0, 255, 255, 50, 0}));
  for (const Sent& s : sent) EXPECT_TRUE(s.randomByte == -1 && s.checksumByte == -1);
}

// Level 1 reaches no one, and animation 2 is not in use. Connection 1 sees only the start (50, 50)
// and 2 only the stop (200, 200), so both receive the projectile. The path (100, 100) to (120,
// 120) is seen at neither end.
TEST_F(EffectBroadcastTest, WhoReceivesEachEffect) {
  const struct {
    const char* name;
    std::function<void()> send;
    std::vector<std::int16_t> receivers;
  } cases[] = {
      {"animation to one connection", [] { modMisc_Send_Animation(3, 50, 50, 0, 7); }, {7}},
      {"animation on the other level", [] { modMisc_Send_Animation(3, 50, 50, 1, 0); }, {}},
      {"animation not in use", [] { modMisc_Send_Animation(2, 50, 50, 0, 0); }, {}},
      {"projectile seen at either end", [] { modMisc_Send_Projectile(3, 50, 50, 0, 200, 200, 0); }, {1, 2}},
      {"projectile to one connection", [] { modMisc_Send_Projectile(3, 50, 50, 0, 200, 200, 9); }, {9}},
      {"projectile seen at neither end", [] { modMisc_Send_Projectile(3, 100, 100, 0, 120, 120, 0); }, {}},
      {"sound", [] { modMisc_Send_Sound("DIESCREAM", 200, 200, 0); }, {2}},
  };
  for (const auto& c : cases) {
    sent.clear();
    c.send();
    EXPECT_EQ(Receivers(), c.receivers) << c.name;
  }
  // None of these cases may log.
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(EffectBroadcastTest, ProjectileAndSoundImages) {
  modMisc_Send_Projectile(3, 10, 20, 0, 12, 25, 4);
  modMisc_Send_Sound("DIESCREAM", 50, 50, 0);
  ASSERT_EQ(sent.size(), 2u);
  // 74, then animation 3 and the four coordinates (10, 20) to (12, 25), each as two little-endian
  // bytes.
  EXPECT_EQ(sent[0].bytes, (Bytes{74, 3, 0, 10, 0, 20, 0, 12, 0, 25, 0}));
  Bytes sound{34, 'D', 'I', 'E', 'S', 'C', 'R', 'E', 'A', 'M'};
  sound.resize(22, 0);  // eleven zero bytes of the name, then not looping
  EXPECT_EQ(sent[1].bytes, sound);
  EXPECT_EQ(sent[1].randomByte, -1);
  EXPECT_EQ(sent[1].checksumByte, -1);
}

// 301 is just past the table's end and -1 is before its start. Both log and send nothing, and only
// the projectile's line carries the description.
TEST_F(EffectBroadcastTest, AnAnimationOutsideTheTableLogsAndSendsNothing) {
  modMisc_Send_Animation(301, 50, 50, 0, 0);
  modMisc_Send_Projectile(-1, 50, 50, 0, 60, 60, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(g_lines, (std::vector<std::string>{"Error: modMisc_Send_Animation",
                                               "Error: modMisc_Send_Projectile : Subscript out of range"}));
}

}  // namespace
