// Shadowing on the real transport: what the watched player is sent reaches
// the watcher too, each connection under its own check bytes (the test
// client's framing checks every trailer).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commands/chat/chat_test_fixture.h"
#include "core/connections/connection_slots.h"
#include "core/settings/settings.h"
#include "moderation/player_queries.h"
#include "protocol/messages/map_messages.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

class ShadowingTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    // The maps are sized from MAPSIZE before any character is placed, and the cell 50,50 sent
    // below lies inside them.
    Settings.MAPSIZE = 100;
    modWorld_Redim_Maps();
    watcher = Character(1, "Keeper");
    watched = Character(2, "Bob");
    PlayerAt(1).SuperAdmin = -1;
    // Login traffic is drained, so each test sees only what it causes.
    Received(watcher);
    Received(watched);
  }
  // Joins each message's header bytes and text into one byte string, so messages compare whole.
  static std::vector<std::vector<std::uint8_t>> Messages(const std::vector<Out>& out) {
    std::vector<std::vector<std::uint8_t>> m;
    for (const Out& o : out) {
      std::vector<std::uint8_t> whole = o.bytes;
      whole.insert(whole.end(), o.text.begin(), o.text.end());
      m.push_back(whole);
    }
    return m;
  }
  // True when every message of part stands in whole, in the same order and together.
  static bool Holds(const std::vector<Out>& whole, const std::vector<Out>& part) {
    const auto w = Messages(whole), p = Messages(part);
    // std::search looks for the watched player's messages as one run inside the watcher's. An
    // empty part counts as not held, so a round that sent the watched nothing fails.
    return !p.empty() && std::search(w.begin(), w.end(), p.begin(), p.end()) != w.end();
  }
  static std::vector<std::string> Texts_Of(const std::vector<Out>& out) {
    std::vector<std::string> texts;
    for (const Out& o : out) {
      // Only messages with id 41 carry the texts compared here.
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
  static bool Has_Id(const std::vector<Out>& out, std::uint8_t id) {
    return std::any_of(out.begin(), out.end(), [&](const Out& o) { return o.id == id; });
  }

  int watcher = 0;
  int watched = 0;
};

TEST_F(ShadowingTest, TheWatcherGetsTheViewStatsTextsAndMapsOfTheWatched) {
  modMisc_Shadow(static_cast<std::int16_t>(watcher), "/SHADOW bob");
  const std::vector<Out> toWatched = Received(watched);
  const std::vector<Out> toWatcher = Received(watcher);
  EXPECT_TRUE(Holds(toWatcher, toWatched)) << "skills and stats, copied";
  // The watcher first gets a start-display message, which opens the view around the watched.
  EXPECT_EQ(toWatcher.front().bytes[0], clsPktStartDisplay().GetData()[0]) << "the view around the watched comes first";
  // The confirmation names the watched in capitals and comes last.
  EXPECT_EQ(toWatcher.back().text, "Shadowing BOB");

  // Three rounds show the copying lasts: each text and map sent to Bob reaches the watcher in
  // order, and the watcher's texts are exactly Bob's.
  for (int round = 0; round < 3; ++round) {
    Send_Text(static_cast<std::int16_t>(watched), "psst " + std::to_string(round), 0);
    modWorld_Send_Map(static_cast<std::int16_t>(watched), 50, 50, 0);
    const std::vector<Out> a = Received(watched);
    const std::vector<Out> b = Received(watcher);
    EXPECT_TRUE(Holds(b, a));
    EXPECT_TRUE(Has_Id(b, clsPktStartDisplay().GetData()[0]));
    EXPECT_EQ(Texts_Of(b), std::vector<std::string>{"psst " + std::to_string(round)});
  }
  // The watcher's own messages are his alone.
  Send_Text(static_cast<std::int16_t>(watcher), "mine", 0);
  // Copying runs one way only.
  EXPECT_TRUE(Received(watched).empty());
  EXPECT_EQ(Texts_Of(Received(watcher)), std::vector<std::string>{"mine"});
}

TEST_F(ShadowingTest, TheWatchedLeavingEndsTheShadowAndTellsTheWatcher) {
  modMisc_Shadow(static_cast<std::int16_t>(watcher), "/SHADOW bob");
  Received(watcher);
  // Booting Bob ends the shadow. The watcher gets his own view back and the notice, and his
  // ShadowedBy returns to 0.
  Boot_Client(static_cast<std::int16_t>(watched));
  const std::vector<Out> told = Received(watcher);
  EXPECT_TRUE(Has_Id(told, clsPktStartDisplay().GetData()[0])) << "his own view again";
  const std::vector<std::string> texts = Texts_Of(told);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Shadowed player has left the world"), texts.end());
  EXPECT_EQ(PlayerAt(1).ShadowedBy, 0);
}

}  // namespace
