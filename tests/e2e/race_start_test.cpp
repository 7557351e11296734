// Starting a monster race that has no definition on the real server: a name
// the data folder has no file for, and one that would leave the folder, are
// answered with the reason, and nothing is left running, placed or saved.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

const std::string kSettings = "ULTRAADMIN=ROOT\r\nMONSTERSPAWNPROCESSSECONDS=3600";
constexpr std::uintmax_t kRaceRecord = 1265;

class RaceStartE2E : public ServerTest {
 protected:
  // The answer to a race command: the first text that begins with "Race" or "No races".
  static std::string Answer(ProtocolClient& c) {
    const auto in = Hear_If(c, [](const std::string& t) { return t.rfind("Race", 0) == 0 || t.rfind("No races", 0) == 0; });
    return in ? in->text : "(no answer)";
  }
};

TEST_F(RaceStartE2E, AStartThatCannotReadItsDefinitionSaysWhyAndLeavesNothingRunning) {
  ASSERT_NO_FATAL_FAILURE(Store_Root_Character(kSettings, "Warlord"));
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}}));
  StartServer(kSettings);
  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Enter_World(*admin, "Warlord")) << Output();

  const struct {
    const char* typed;
    std::string answer;
  } starts[] = {
      {"/racestart nosuchrace", "Race not started : File not found : nosuchrace.race.ini"},
      {"/racestart ../../etc/x",
       "Race not started : refused race file name (letters, digits, _ and - only) : ../../etc/x"},
  };
  for (const auto& s : starts) {
    admin->SendText(s.typed);
    EXPECT_EQ(Answer(*admin), s.answer) << s.typed << Output();
  }
  // No slot was taken: there is nothing to stop.
  admin->SendText("/racestop nosuchrace");
  EXPECT_EQ(Answer(*admin), "No races are running") << Output();

  // Four game minutes hold a race pass: nothing is founded, so nothing fails to be placed.
  AdvanceClock(20);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Output().find("WARNING: cannot add race monster"), std::string::npos) << Output();
  // race.dat holds its one free slot, as before the starts.
  EXPECT_EQ(std::filesystem::file_size(server.Folder().File("race.dat")), 4 + kRaceRecord) << Output();
}

}  // namespace
