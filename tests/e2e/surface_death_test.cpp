// A character walks onto harmful ground on the real server: each step costs
// life, the last one kills, the world hears of it and the timed event brings
// the character back at his resurrection spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500, cells 0..500
constexpr int kStartX = 100, kStartY = 100;

std::size_t Cell(int x, int y) { return static_cast<std::size_t>(x + y * kSide); }

class SurfaceDeathE2E : public ServerTest {
 protected:
  // The record of character i (0-based) of player.dat.
  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }
  void Store(std::size_t i, const PlayerRecord& p) { EXPECT_TRUE(Write_Stored_Player(server.Folder(), i, p)); }

  // Makes the cells east of the start a walkable strip of a surface the start
  // cell does not have, and returns that surface.
  int Lay_Harmful_Strip(int length) {
    std::string grass = server.Folder().Read("grass.map");
    std::string elevation = server.Folder().Read("elevation.map");
    std::string water = server.Folder().Read("surfacewater.map");
    EXPECT_GE(grass.size(), Cell(kSide - 1, kSide - 1) + 1);
    EXPECT_GE(elevation.size(), Cell(kSide - 1, kSide - 1) + 1);
    const char start = grass[Cell(kStartX, kStartY)];
    // Above the grass (1..9) that feet wear down, so the strip stays as laid.
    const int surface = static_cast<std::uint8_t>(start) == 20 ? 21 : 20;
    for (int x = kStartX + 1; x <= kStartX + length; ++x) {
      grass[Cell(x, kStartY)] = static_cast<char>(surface);
      elevation[Cell(x, kStartY)] = elevation[Cell(kStartX, kStartY)];
      water[Cell(x, kStartY)] = 0;
    }
    server.Folder().Write("grass.map", grass);
    server.Folder().Write("elevation.map", elevation);
    server.Folder().Write("surfacewater.map", water);
    return surface;
  }

  // Every line a client was sent, in order, as far as it has been read.
  struct Transcript {
    ProtocolClient& client;
    std::vector<std::string> lines;

    void Take(const ProtocolClient::Incoming& in) {
      if (in.id == 41) lines.push_back(in.text);
      if (in.id == 3) lines.push_back(in.As<pktText>().Text());
    }
    bool Holds(const std::string& text) const {
      for (const std::string& line : lines)
        if (line == text) return true;
      return false;
    }
    // Reads on until the line came; false when it never did.
    bool Reads(const std::string& text) {
      // The upkeep that tells a death runs every 4 s: a few receive windows cover it.
      for (int windows = 0; windows < 3 && !Holds(text); ++windows) {
        while (auto in = client.Receive()) {
          Take(*in);
          if (Holds(text)) break;
        }
      }
      return Holds(text);
    }
  };
};

TEST_F(SurfaceDeathE2E, HarmfulGroundKillsAndTheTimedEventResurrects) {
  StartServer();
  const std::vector<std::string> names = {"Hero", "Watcher"};
  const std::vector<std::string> accounts = {"Alice", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  const PlayerRecord created = Stored(0);
  ASSERT_EQ(created.Xpos, kStartX);
  ASSERT_EQ(created.Ypos, kStartY);
  ASSERT_EQ(created.Life, 40);
  PlayerRecord far = Stored(1);
  far.Xpos = 300;  // far out of sight: only the world-wide notice reaches him
  far.Ypos = 300;
  Store(1, far);
  const int surface = Lay_Harmful_Strip(3);
  const std::string ini = server.Folder().Read("world.ini");
  server.Folder().Write("world.ini", ini + "\nSURFACEDAMAGE=" + std::to_string(surface) + ",15,FIRE\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  Transcript hero{*c[0], {}}, watcher{*c[1], {}};
  // 40 life: 25, 10, then the third harm of 15 kills. The server's clock runs
  // on while he walks, so the upkeep may burn him once where he stands between
  // two steps: then he dies a step short and his next step is refused.
  const std::string flame = "The surface flame you for 15 LIFE!";
  bool killedByTheStep = false;
  for (int step = 1; step <= 3; ++step) {
    const auto got = Walk_Step(hero.client, 6);
    for (const auto& in : got) hero.Take(in);
    if (Step_Result(got) == 3 && hero.Holds("You died at " + std::to_string(kStartX + step - 1) + ",100")) break;
    ASSERT_EQ(Step_Result(got), 0) << "step " << step;
    if (step == 3) killedByTheStep = true;
  }
  EXPECT_EQ(std::count(hero.lines.begin(), hero.lines.end(), flame), 3) << "three harms of 15 take 40 life";
  const bool diedOnTheStrip = hero.Holds("You died at 101,100") || hero.Holds("You died at 102,100") ||
                              hero.Holds("You died at 103,100");
  EXPECT_TRUE(diedOnTheStrip);
  if (killedByTheStep) {
    EXPECT_TRUE(hero.Holds("You died at 103,100"));
    EXPECT_FALSE(hero.Holds("You are dead.")) << "the harm of the ground leaves the telling to the upkeep";
  }
  // The upkeep tells of the death and the timed event resurrects: the
  // server's clock moves on half a second at a time until he is back, so no
  // later upkeep heals him before the stop.
  hero.client.SetPatience(std::chrono::milliseconds(300));
  for (int step = 0; step < 30 && !hero.Holds("You have been resurrected."); ++step) {
    AdvanceClock(0.5);
    while (auto in = hero.client.Receive()) {
      hero.Take(*in);
      if (hero.Holds("You have been resurrected.")) break;
    }
  }
  hero.client.SetPatience(std::chrono::seconds(5));
  EXPECT_TRUE(hero.Reads("You are dead."));
  EXPECT_TRUE(watcher.Reads("Hero has died."));
  EXPECT_TRUE(hero.Reads("You have been resurrected."));
  // Back on the unharmed start cell; one step west stays off the strip.
  EXPECT_EQ(Step_Result(Walk_Step(hero.client, 4)), 0) << "alive again, he walks";

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const PlayerRecord back = Stored(0);
  EXPECT_EQ(back.Deaths, 1);
  EXPECT_FLOAT_EQ(back.Vitae, 0.95f);
  // Three quarters of 40 life, back at the spot he was made at (and one step west).
  EXPECT_EQ(back.Life, 30);
  EXPECT_EQ(back.Xpos, kStartX - 1);
  EXPECT_EQ(back.Ypos, kStartY);
  EXPECT_GE(back.Food, 250) << "a newcomer comes back fed";
  EXPECT_EQ(OutputCount("Global: Hero has died."), 1) << "the death is told once";
}

}  // namespace
