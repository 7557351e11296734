// Event scripts on the real server: the demo festival named by world.ini
// starts once the content is read, and an ultra administrator checks,
// starts, and stops scripts of the data folder while a player lists them;
// the operators' guide's example, the demo town crier, runs as it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "protocol/field_encoding.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

struct Said {
  std::string text;
  int color;
  bool operator==(const Said&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Said& s) { return os << "{\"" << s.text << "\", " << s.color << "}"; }

std::uint32_t Rgb(int code) {
  const codec::Rgb c = codec::TextColorRgb(code);
  return c.r + 256u * c.g + 65536u * c.b;
}

// The last n of what was said: a character's entry may leave texts of its own before.
std::vector<Said> Tail(std::vector<Said> said, std::size_t n) {
  if (said.size() > n) said.erase(said.begin(), said.end() - static_cast<std::ptrdiff_t>(n));
  return said;
}

class EventScriptsE2E : public ServerTest {
 protected:
  // The texts that come in up to and with the one that reads last, with the
  // colour code each was drawn in (-1 for none of the codes 0 to 18).
  static std::vector<Said> Until(ProtocolClient& client, const std::string& last) {
    std::vector<Said> said;
    // The world's own messages keep coming: give up after a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto in = client.Receive();
      if (!in) return said;
      if (in->id != 41) continue;
      int code = -1;
      for (int k = 0; k <= 18 && code < 0; ++k)
        if (Rgb(k) == in->color) code = k;
      said.push_back({in->text, code});
      if (in->text == last) return said;
    }
    return said;
  }
};

TEST_F(EventScriptsE2E, AnUltraAdministratorChecksStartsAndStopsEventsThatAPlayerLists) {
  const std::string settings = "ULTRAADMIN=ROOT\r\nEVENTSTART=FESTIVAL";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Pat", "pw", nullptr}});
  server.Folder().Write("Bells.es", "; rings once\nTITLE Bells\nBEGIN\nWAIT 2\nEND\n");
  server.Folder().Write("broken.es", "BEGIN\nFLY away\nWAIT 1\nSWIM home\n");
  StartServer(settings);
  EXPECT_TRUE(WaitForOutput("Event Started : FESTIVAL")) << "the demo festival of world.ini\n" << Output();

  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  ASSERT_TRUE(Create_Character(*root, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*root, "Warden")) << Output();
  auto pat = Logged_On(Port(), "127.0.0.3", "Pat", false);
  ASSERT_TRUE(pat);
  ASSERT_TRUE(Create_Character(*pat, "Pilgrim")) << Output();
  ASSERT_TRUE(Enter_World(*pat, "Pilgrim")) << Output();

  root->SendText("/EVENTCOMPILE bells");
  EXPECT_EQ(Tail(Until(*root, "Event 'bells.es' compiled OK."), 1),
            (std::vector<Said>{{"Event 'bells.es' compiled OK.", 14}}));
  root->SendText("/EVENTCOMPILE broken");
  EXPECT_EQ(Tail(Until(*root, "Failed to compile event : broken"), 3),
            (std::vector<Said>{{"Compile Error : Unknown line : Line 2 : FLY away", 6},
                               {"Compile Error : Unknown line : Line 4 : SWIM home", 6},
                               {"Failed to compile event : broken", 4}}));
  root->SendText("/EVENTSTART bells");
  EXPECT_EQ(Tail(Until(*root, "Event bells started."), 1), (std::vector<Said>{{"Event bells started.", 6}}));

  // The titles come from the interpreter, which has not run these events yet.
  pat->SendText("/EVENT");
  EXPECT_EQ(Tail(Until(*pat, "    BELLS"), 3),
            (std::vector<Said>{{"The following events are running...", 18}, {"    FESTIVAL", 18}, {"    BELLS", 18}}));

  root->SendText("/EVENTSTOP bells");
  EXPECT_EQ(Tail(Until(*root, "Event stopped : BELLS"), 1), (std::vector<Said>{{"Event stopped : BELLS", 6}}));
  AdvanceClock(2);  // a player's commands come at most one a second
  pat->SendText("/EVENT");
  EXPECT_EQ(Tail(Until(*pat, "    FESTIVAL"), 2),
            (std::vector<Said>{{"The following events are running...", 18}, {"    FESTIVAL", 18}}));
  root->SendText("/EVENTSTART ../bells");
  EXPECT_EQ(Tail(Until(*root, "Failed to start event : ../bells"), 2),
            (std::vector<Said>{{"Error_modPlotEvent_Compile : File not found", 6},
                               {"Failed to start event : ../bells", 6}}));
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

// The check finds what the start would refuse, naming it, and a GOSUB to
// nowhere too; a start that fails says why after its usual line.
TEST_F(EventScriptsE2E, TheCheckNamesWhatTheStartRefusesAndAFailedStartSaysWhy) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  server.Folder().Write("nobegin.es", "TITLE No Begin\nWAIT 1\n");
  server.Folder().Write("nowhere.es", "BEGIN\nWAIT 1\nGOTO NOWHERE\n");
  server.Folder().Write("caller.es", "BEGIN\nGOSUB Nowhere\nWAIT 1\n");
  StartServer(settings);
  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  ASSERT_TRUE(Create_Character(*root, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*root, "Warden")) << Output();

  const std::string refused = "Failed to start event : ";
  const std::string no_begin = "Error_modPlotEvent_Compile : BEGIN statement NOT found ";
  const std::string any_goto = "Compile Error : a GOTO statement references an unknown LABEL";
  const std::string the_goto = "Compile Error : Line 3 : GOTO NOWHERE : label NOWHERE not found";
  const std::string the_gosub =
      "Compile Warning : Line 2 : GOSUB Nowhere : label NOWHERE not found (the call is passed over when it runs)";
  const struct {
    const char* command;
    std::vector<Said> said;  // what the command's answer ends with
  } cases[] = {
      {"/EVENTCOMPILE nobegin", {{no_begin, 6}, {"Failed to compile event : nobegin", 4}}},
      {"/EVENTCOMPILE nowhere", {{any_goto, 6}, {the_goto, 6}, {"Failed to compile event : nowhere", 4}}},
      {"/EVENTCOMPILE caller", {{the_gosub, 6}, {"Event 'caller.es' compiled OK.", 14}}},
      {"/EVENTSTART nobegin", {{no_begin, 6}, {refused + "nobegin", 6}, {"Reason : the script has no BEGIN line", 6}}},
      {"/EVENTSTART nowhere",
       {{any_goto, 6},
        {the_goto, 6},
        {refused + "nowhere", 6},
        {"Reason : line 3 : GOTO NOWHERE : label NOWHERE not found", 6}}},
      {"/EVENTSTART absent",
       {{"Error_modPlotEvent_Compile : File not found", 6},
        {refused + "absent", 6},
        {"Reason : no script file absent.es in the data folder", 6}}},
      {"/EVENTSTART caller", {{the_gosub, 6}, {"Event caller started.", 6}}},
  };
  for (const auto& c : cases) {
    root->SendText(c.command);
    EXPECT_EQ(Tail(Until(*root, c.said.back().text), c.said.size()), c.said) << c.command;
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(EventScriptsE2E, TheGuidesExampleCrierRunsOnTheDemoWorld) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(server.Folder().Exists("crier.es")) << "the demo content carries the example";
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Pat", "pw", nullptr}});
  StartServer(settings);

  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  ASSERT_TRUE(Create_Character(*root, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*root, "Warden")) << Output();
  auto pat = Logged_On(Port(), "127.0.0.3", "Pat", false);
  ASSERT_TRUE(pat);
  ASSERT_TRUE(Create_Character(*pat, "Pilgrim")) << Output();
  ASSERT_TRUE(Enter_World(*pat, "Pilgrim")) << Output();

  root->SendText("/EVENTCOMPILE crier");
  EXPECT_EQ(Tail(Until(*root, "Event 'crier.es' compiled OK."), 1),
            (std::vector<Said>{{"Event 'crier.es' compiled OK.", 14}}));
  root->SendText("/EVENTSTART crier");
  EXPECT_EQ(Tail(Until(*root, "Event crier started."), 1), (std::vector<Said>{{"Event crier started.", 6}}));
  // The script clock passes every fourth game minute (16 seconds): the
  // first call comes within one pass, the next one five passes later.
  AdvanceClock(17);
  const std::string first = "The town crier calls: market day on the square! (call 1)";
  EXPECT_EQ(Tail(Until(*pat, first), 1), (std::vector<Said>{{first, 18}})) << Output();

  pat->SendText("/EVENT");
  EXPECT_EQ(Tail(Until(*pat, "    Town Crier"), 2),
            (std::vector<Said>{{"The following events are running...", 18}, {"    Town Crier", 18}}));
  AdvanceClock(80);
  const std::string second = "The town crier calls: market day on the square! (call 2)";
  EXPECT_EQ(Tail(Until(*pat, second), 1), (std::vector<Said>{{second, 18}})) << Output();

  root->SendText("/EVENTSTOP crier");
  EXPECT_EQ(Tail(Until(*root, "Event stopped : CRIER"), 1), (std::vector<Said>{{"Event stopped : CRIER", 6}}));
  AdvanceClock(96);  // six passes: a crier still running would have called again
  pat->SendText("/EVENT");
  AdvanceClock(2);  // a player's commands come at most one a second
  // The answer to a later command closes what the list and the world said.
  pat->SendText("/DOB");
  const std::vector<std::string> heard =
      Texts_Until(*pat, [](const std::string& t) { return t.rfind("You were born on ", 0) == 0; });
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().rfind("You were born on ", 0), 0u) << "the closing answer came";
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "The following events are running..."), 1);
  for (const std::string& t : heard) {
    EXPECT_NE(t, "    Town Crier") << "stopped events are not listed";
    EXPECT_NE(t.rfind("The town crier calls", 0), 0u) << "a stopped event says nothing: " << t;
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
