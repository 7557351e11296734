// Players learn about each other on the real server: an arrival is told to
// those in the world and the newcomer gets the list of who is there, the
// message of the day pops up on entering, the reports answer, and a changed
// picture reaches whoever sees the character.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/stats_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::uint32_t kWhite = 255 + 256 * 255 + 65536 * 255;  // colour code 9
constexpr std::uint32_t kOrange = 230 + 256 * 145;                // colour code 6
constexpr std::uint32_t kPaleBlue = 200 + 256 * 200 + 65536 * 255;  // colour code 12

class PlayerInfoE2E : public ServerTest {
 protected:
  // The texts among the messages, the client's own control lines left out.
  static std::vector<std::string> Texts(const std::vector<ProtocolClient::Incoming>& got) {
    std::vector<std::string> texts;
    for (const auto& in : got) {
      if (in.id == 41 && in.text.rfind("@@\\\\//", 0) != 0) texts.push_back(in.text);
    }
    return texts;
  }
  // The next text, skipping every other message and the control lines.
  static std::optional<ProtocolClient::Incoming> NextText(ProtocolClient& c) {
    // Bounded in time: the views the server keeps sending must not keep a wait going.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      auto in = c.Receive();
      if (!in) break;
      if (in->id == 41 && in->text.rfind("@@\\\\//", 0) != 0) return in;
    }
    return std::nullopt;
  }
  // The texts from the next one that begins with first up to the one that begins with last.
  static std::vector<std::string> TextsBetween(ProtocolClient& c, const std::string& first, const std::string& last) {
    std::vector<std::string> texts;
    while (auto in = NextText(c)) {
      if (texts.empty() && in->text.rfind(first, 0) != 0) continue;
      texts.push_back(in->text);
      if (in->text.rfind(last, 0) == 0) break;
    }
    return texts;
  }
  // The six lines of an empty message of the day, as the listing shows them.
  static std::vector<std::string> EmptyMotd() {
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) lines.push_back("MOTD " + std::to_string(i) + " : " + std::string(200, ' '));
    return lines;
  }
  // The n texts from the first one that begins with first.
  static std::vector<std::string> Slice(const std::vector<std::string>& texts, const std::string& first, std::size_t n) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].rfind(first, 0) == 0) {
        return {texts.begin() + static_cast<long>(i), texts.begin() + static_cast<long>(std::min(texts.size(), i + n))};
      }
    }
    return {};
  }
};

TEST_F(PlayerInfoE2E, ArrivalsTheWhoListTheMessageOfTheDayAndTheReports) {
  const std::string settings = "POPUPMOTD\r\nALLOWTOPTEN\r\nALLOWIMAGECHANGE";
  StartServer(settings);
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Hero", "Near"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // Near stands two cells east of Hero, well inside his view; the restart
  // ranks both characters from player.dat.
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {102, 100}}));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto hero = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(hero);
  const auto heroEntry = Texts(Enter_World_Messages(*hero, "Hero"));
  ASSERT_FALSE(heroEntry.empty()) << Output();
  EXPECT_EQ(Slice(heroEntry, "MOTD 0 : ", 6), EmptyMotd()) << "POPUPMOTD lists the message on entering";
  EXPECT_EQ(Slice(heroEntry, "Players in world:", 3),
            (std::vector<std::string>{"Players in world:\r\n", " Hero", "\r\nPlayers online: 1\r\n"}));

  auto near = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(near);
  const auto nearEntry = Texts(Enter_World_Messages(*near, "Near"));
  EXPECT_EQ(Slice(nearEntry, "Players in world:", 4),
            (std::vector<std::string>{"Players in world:\r\n", " Hero", " Near", "\r\nPlayers online: 2\r\n"}));
  std::optional<ProtocolClient::Incoming> told;
  while ((told = NextText(*hero)) && told->text != "Near has entered the world.") {
  }
  ASSERT_TRUE(told) << "Hero hears of the arrival";
  EXPECT_EQ(told->color, kWhite);
  EXPECT_TRUE(WaitForOutput("Players Online: 2"));

  hero->SendText("/MOTD");
  EXPECT_EQ(TextsBetween(*hero, "MOTD 0 : ", "MOTD 5 : "), EmptyMotd());
  near->SendText("/who");
  EXPECT_EQ(TextsBetween(*near, "Players in world:", "\r\nPlayers online: "),
            (std::vector<std::string>{"Players in world:\r\n", " Hero", " Near", "\r\nPlayers online: 2\r\n"}));

  clsPktStatCheck check;
  check.Stat(100);
  hero->Send(check);
  const auto stat = NextText(*hero);
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->text.rfind("LIFE : ", 0), 0u) << stat->text;
  EXPECT_TRUE(stat->text.ends_with(" XP til next raise")) << stat->text;
  EXPECT_EQ(stat->color, kOrange);

  // A player's commands are taken one a second.
  AdvanceClock(1);
  near->SendText("/TOPTEN level");
  const auto top = NextText(*near);
  ASSERT_TRUE(top) << Output();
  EXPECT_EQ(top->text, "Topten LEVEL :: Hero-1, Near-1, ");
  EXPECT_EQ(top->color, kPaleBlue);

  hero->SendText("/IMAGE 12");
  bool seen = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    const auto in = near->Receive();
    ASSERT_TRUE(in) << "Near sees Hero's new picture";
    if (in->id != 17) continue;
    const auto figure = in->As<clsPktPlayerLocation>();
    seen = RTrimBlanks(figure.Name()) == "Hero" && figure.Image() == 12;
  }
  EXPECT_TRUE(seen) << "Near sees Hero's new picture";
}

}  // namespace
