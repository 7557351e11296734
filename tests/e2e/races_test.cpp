// A monster race on the real server: an ultra administrator starts the demo
// world's kobolds where he stands, the race pass of the game clock founds
// their settlement around him, and stopping the race takes it away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kSide = 501;  // the demo world's MAPSIZE 500
constexpr int kX = 100, kY = 100;
// The kobolds of the demo world's monster.ini (kobolds.race.ini names them).
constexpr std::int16_t kFirstKobold = 13, kLastKobold = 20;
const std::string kSettings = "ULTRAADMIN=ROOT\r\nMONSTERSPAWNPROCESSSECONDS=3600";

bool Is_Kobold(const ProtocolClient::Incoming& in) {
  if (in.id == 72) {
    const std::int16_t id = in.As<clsPktMonsterLocation>().MonsterID();
    return id >= kFirstKobold && id <= kLastKobold;
  }
  if (in.id == 17) return RTrimBlanks(in.As<clsPktPlayerLocation>().Name()).rfind("Kobold", 0) == 0;
  return false;
}

class RacesE2E : public ServerTest {
 protected:
  // What came in up to and with the text, which must come.
  std::vector<ProtocolClient::Incoming> Until_Text(ProtocolClient& c, const std::string& text) {
    std::vector<ProtocolClient::Incoming> got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      auto in = c.Receive();
      if (!in) break;
      got.push_back(*in);
      if (in->text.rfind(text, 0) == 0) return got;
    }
    std::string texts;
    for (const auto& in : got)
      if (!in.text.empty()) texts += in.text + "\n";
    ADD_FAILURE() << "no \"" << text << "\" among " << got.size() << " messages; texts:\n" << texts << Output();
    return {};
  }
};

TEST_F(RacesE2E, AnUltraAdministratorFoundsTheKoboldsAroundHimAndStopsThemAgain) {
  ASSERT_NO_FATAL_FAILURE(Store_Root_Character(kSettings, "Warlord"));
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kX, kY}}));
  // Dry level ground all around, so the founders stand on land next to him.
  Level_Stored_Ground(server.Folder(), kSide, kX, kY, kX - 3, kY - 3, kX + 3, kY + 3);
  StartServer(kSettings);

  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Enter_World(*admin, "Warlord")) << Output();
  admin->SendText("/racestart kobolds");
  const auto started = Until_Text(*admin, "Race Started : ");
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back().text, "Race Started : kobolds : (100, 100)");
  EXPECT_TRUE(WaitForOutput("@@ NOTE: /racestart kobolds :: by Root at (100, 100)")) << Output();

  // Four game minutes hold a race pass: 16 ticks of the game clock.
  admin->SetPatience(std::chrono::milliseconds(300));
  std::set<std::pair<int, int>> kobolds;  // the cells of his view they were shown on
  for (int second = 0; second < 20; ++second) {
    AdvanceClock(1);
    while (auto in = admin->Receive()) {
      if (in->id == 72 && Is_Kobold(*in)) {
        const auto& m = in->As<clsPktMonsterLocation>();
        kobolds.insert({m.Xpos(), m.Ypos()});
      }
    }
  }
  EXPECT_EQ(kobolds.size(), 10u) << "the ten founders, each on a cell of its own, came into his view\n" << Output();
  EXPECT_EQ(Output().find("WARNING: cannot add race monster"), std::string::npos) << Output();

  admin->SetPatience(std::chrono::seconds(5));
  admin->SendText("/racestop KOBOLDS");
  const auto stopped = Until_Text(*admin, "Race stopped and cleaned");
  ASSERT_FALSE(stopped.empty());
  // The view sent again with the stop shows no kobold any more.
  EXPECT_GT(stopped.size(), 1u);
  EXPECT_TRUE(std::none_of(stopped.begin(), stopped.end(), Is_Kobold));
  admin->SendText("/racestop kobolds");  // its slot, the only one, is free again
  EXPECT_FALSE(Until_Text(*admin, "No races are running").empty());
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // The stop's save, the last one (the start saved its new world before).
  const std::size_t saved = Output().rfind("Races saved: ");
  ASSERT_NE(saved, std::string::npos) << Output();
  EXPECT_EQ(Output().substr(saved, 15), "Races saved: 0\n") << Output();
}

}  // namespace
