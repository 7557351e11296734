// What one event script may cost the real server: a script that starts
// itself, or keeps starting others, is held to a bound, so the server still
// answers and stops at once; a script that fails in a loop (a GOSUB that
// never returns, a variable never declared) writes a few log lines, not a
// flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

// A pass of the script clock comes every fourth game minute, 16 seconds.
constexpr double kPass = 16;

class ScriptLimitsE2E : public ServerTest {
 protected:
  // Restarts the server on settings with the scripts in its data folder and
  // Root's Warden in the world.
  void Start_With_Root(const std::string& settings, const std::vector<std::pair<std::string, std::string>>& scripts) {
    StartServer(settings);
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
    for (const auto& [name, source] : scripts) server.Folder().Write(name, source);
    StartServer(settings);
    root = Logged_On(Port(), "127.0.0.2", "Root", false);
    ASSERT_TRUE(root);
    ASSERT_TRUE(Create_Character(*root, "Warden")) << Output();
    ASSERT_TRUE(Enter_World(*root, "Warden")) << Output();
  }

  // The titles /EVENT lists, read up to the answer of a later command.
  std::vector<std::string> Listed() {
    AdvanceClock(2);  // a player's commands come at most one a second
    root->SendText("/EVENT");
    AdvanceClock(2);
    root->SendText("/DOB");
    std::vector<std::string> heard =
        Texts_Until(*root, [](const std::string& t) { return t.rfind("You were born on ", 0) == 0; });
    const auto heading = std::find(heard.begin(), heard.end(), "The following events are running...");
    std::vector<std::string> titles;
    for (auto it = heading; it != heard.end(); ++it)
      if (it->rfind("    ", 0) == 0) titles.push_back(*it);
    return titles;
  }

  // The output lines that hold any of the texts.
  std::vector<std::string> Lines_With(const std::vector<std::string>& texts) const {
    std::istringstream in(Output());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      if (std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return l.find(t) != std::string::npos; }))
        lines.push_back(l);
    return lines;
  }

  // Whether a new client gets its handshake answered within a second.
  bool Answers_A_Handshake() {
    ProtocolClient probe(std::chrono::seconds(1));
    return probe.Connect(Port(), "127.0.0.5") && probe.Handshake();
  }

  std::unique_ptr<ProtocolClient> root;
};

TEST_F(ScriptLimitsE2E, AScriptThatStartsItselfTwiceIsHeldToTheBudgetAndTheServerAnswersAndStops) {
  ASSERT_NO_FATAL_FAILURE(
      Start_With_Root("ULTRAADMIN=ROOT", {{"selfstart.es", "BEGIN\nEVENTSTART selfstart\nEVENTSTART selfstart\n"}}));
  root->SendText("/EVENTSTART selfstart");
  ASSERT_TRUE(Hear(*root, "Event selfstart started.")) << Output();

  // Unbounded, twenty passes would make about a million starts.
  const int passes = 20;
  AdvanceClock(passes * kPass);
  EXPECT_TRUE(Answers_A_Handshake()) << Output();
  EXPECT_LE(OutputCount("Event Started : selfstart"), 1 + 20 * (passes + 1));
  // The starts double from pass to pass until the budget holds them.
  EXPECT_GE(OutputCount("Event start refused : selfstart : started by SELFSTART : scripts started 20 events since "
                        "the last pass"),
            passes / 2)
      << Output();
  EXPECT_LE(Listed().size(), 100u);

  EXPECT_EQ(server.Signal(SIGTERM, std::chrono::seconds(10)), 0) << "a stop is not held up by the events";
  EXPECT_TRUE(WaitForOutput("Server stopped.")) << Output();
}

// Events that never end and each start another every pass stop growing at
// the table's bound for starts from scripts.
TEST_F(ScriptLimitsE2E, EventsStartedByScriptsStopAtAHundredRunning) {
  ASSERT_NO_FATAL_FAILURE(
      Start_With_Root("ULTRAADMIN=ROOT", {{"keeper.es", "BEGIN\n:AGAIN\nEVENTSTART keeper\nWAIT 0\nGOTO AGAIN\n"}}));
  root->SendText("/EVENTSTART keeper");
  ASSERT_TRUE(Hear(*root, "Event keeper started.")) << Output();
  AdvanceClock(10 * kPass);
  EXPECT_TRUE(Answers_A_Handshake()) << Output();
  EXPECT_EQ(Listed(), std::vector<std::string>(100, "    KEEPER"));
  EXPECT_GE(OutputCount("Event start refused : keeper : started by KEEPER : 100 events run already"), 4) << Output();
  EXPECT_GE(OutputCount("more event starts from scripts were refused in that pass"), 4) << Output();
  ASSERT_EQ(server.Signal(SIGTERM, std::chrono::seconds(10)), 0);
}

TEST_F(ScriptLimitsE2E, ScriptsThatFailInALoopWriteAFewLinesNotAFlood) {
  ASSERT_NO_FATAL_FAILURE(Start_With_Root("ULTRAADMIN=ROOT\r\nEVENTSTART=DEEP\r\nEVENTSTART=LOOPY",
                                          {{"deep.es", "BEGIN\nMAXLINECOUNT 30000\n:A\nGOSUB A\n"},
                                           {"loopy.es", "DIM X\nBEGIN\nMAXLINECOUNT 30000\n:A\nLET X = Q\nGOTO A\n"}}));
  const int passes = 15;  // four minutes
  AdvanceClock(passes * kPass);
  EXPECT_TRUE(Answers_A_Handshake());

  EXPECT_EQ(Lines_With({"DEEP", "Private_Push", "Subscript out of range", "Overflow"}).size(), 2u)
      << "the start and the end:\n"
      << Output();
  EXPECT_EQ(OutputCount("Event ended : DEEP : more than 500 GOSUB calls open : GOSUB A"), 1) << Output();

  // Once a run, with how often it came again at the run's end (the count's
  // line quotes it).
  const int counts = OutputCount(
      "more lines in that run of event LOOPY were not logged, like : SCRIPT_ERROR : Could not evaluate : Q : LOOPY");
  EXPECT_GE(counts, passes - 1) << Output();
  EXPECT_LE(counts, passes + 1);
  EXPECT_EQ(OutputCount("SCRIPT_ERROR : Could not evaluate : Q : LOOPY"), 2 * counts);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
