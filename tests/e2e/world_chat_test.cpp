// Players in the world on the real server: one walks and the other sees it,
// they talk at the distances each kind of chat reaches, the swear filter and
// the spam guard act, and typed control marks never reach another client.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "base/text.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/map_messages.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/messages/text_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

class WorldChatE2E : public ServerTest {
 protected:
  // The next chat line, of either shape, skipping every other message.
  static std::optional<std::string> NextLine(ProtocolClient& c) {
    while (auto in = c.Receive()) {
      // The client's own control lines (the stance after entering) are no chat.
      if (in->id == 41 && in->text.rfind("@@\\\\//", 0) == 0) continue;
      if (in->id != 41 && in->id != 3) continue;
      const std::string text = in->id == 41 ? in->text : in->As<pktText>().Text();
      // Nor are the hourly save's notices, which the wall clock sends at minute 1.
      if (text.rfind("Saving world...", 0) == 0 || text == "World saved") continue;
      return text;
    }
    return std::nullopt;
  }
};

TEST_F(WorldChatE2E, PlayersSeeEachOtherWalkAndHearWhatReachesThem) {
  StartServer("SWEAR=darn");
  const std::vector<std::string> names = {"Hero", "Near", "Edge", "Far"};
  const std::vector<std::string> accounts = {"Alice", "Bob", "Dave", "Carol"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // Near is 7 cells east of Hero, Edge 8, Far 30.
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {107, 100}, {108, 100}, {130, 100}}));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 4u) << Output();
  ProtocolClient &hero = *c[0], &near = *c[1], &edge = *c[2], &far = *c[3];

  // Three steps east: Near sees each new place, Hero gets the new column and the event.
  for (int step = 0; step < 3; ++step) {
    // The centred window entering gave: only the new column comes.
    const auto got = Walk_Step(hero, 6, 5);
    ASSERT_EQ(Step_Result(got), 0) << "step " << step;
    EXPECT_EQ(got.back().As<clsPktEvent>().EventValue(), 0);
    bool column = false;
    for (const auto& in : got) column = column || in.id == 24;
    EXPECT_TRUE(column);
    bool seen = false;
    while (!seen) {
      const auto in = near.Receive();
      ASSERT_TRUE(in) << "Near sees step " << step;
      seen = in->id == 17 && RTrimBlanks(in->As<clsPktPlayerLocation>().Name()) == "Hero";
    }
  }
  // Back to the start, so the distances above hold again.
  for (int step = 0; step < 3; ++step) ASSERT_EQ(Step_Result(Walk_Step(hero, 4, 5)), 0) << "back " << step;

  hero.SendText("hello there");
  EXPECT_EQ(NextLine(near), "Hero says: hello there");
  EXPECT_EQ(NextLine(edge), "Hero says: hello there");
  EXPECT_EQ(NextLine(hero), "Hero says: hello there");

  hero.SendText("/W psst");
  EXPECT_EQ(NextLine(near), "Hero whispers:  psst");
  EXPECT_EQ(NextLine(hero), "Hero whispers:  psst");

  far.SendText("/Y over here");
  EXPECT_EQ(NextLine(hero), "Far yells:  over here") << "30 cells is within a yell";
  EXPECT_EQ(NextLine(edge), "Far yells:  over here") << "the whisper did not reach 8 cells, nor the say 30";
  bool stats = false;
  while (auto in = far.Receive()) {
    if (in->id != 27) continue;
    const auto s = in->As<clsPktPlayerStats>();
    EXPECT_EQ(s.Stamina() + 1, s.MaxStamina()) << "a yell costs one stamina";
    stats = true;
    break;
  }
  EXPECT_TRUE(stats);
  EXPECT_EQ(NextLine(far), "Far yells:  over here");
  EXPECT_EQ(NextLine(near), "Far yells:  over here");

  pktText fixed;
  fixed.Text("to everyone");
  hero.Send(fixed);
  EXPECT_EQ(NextLine(far), "Hero says: to everyone") << "the fixed shape reaches the whole world";
  EXPECT_EQ(NextLine(near), "Hero says: to everyone");

  hero.SendText("what DaRn luck");
  EXPECT_EQ(NextLine(near), "Hero says: what !@#$ luck");
  hero.SendText("a\\\\@@//CHANNELCLEARb");
  EXPECT_EQ(NextLine(near), "Hero says: aCHANNELCLEARb");

  for (int i = 0; i < 6; ++i) hero.SendText("buy my stuff");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(NextLine(near), "Hero says: buy my stuff") << i;
  hero.SendText("buy my stuff");
  EXPECT_TRUE(hero.WaitForClose()) << "the seventh time in a row boots";
  EXPECT_TRUE(WaitForOutput("AUTO BOOT SPAMMER : Hero"));
  std::optional<std::string> line;
  while ((line = NextLine(near)) && line->find("has been booted.") == std::string::npos) {
  }
  EXPECT_TRUE(line) << "everyone hears of the boot";
}

}  // namespace
