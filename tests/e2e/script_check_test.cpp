// The script check on the real server names what the start would make of a
// script: a variable used without DIM or GDIM is a warning with its line,
// in the check and at the start alike, since the start takes the script; where
// the start refuses an undeclared name, both name it and its line, and a
// refused start says why without a guess.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class ScriptCheckE2E : public ServerTest {};

// The last n texts up to and with the one that reads last; the world's own
// messages keep coming, so the wait ends after a while.
std::vector<std::string> Tail(ProtocolClient& c, const std::string& last, std::size_t n) {
  std::vector<std::string> heard;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto in = c.Receive();
    if (!in) break;
    if (in->id != 41) continue;
    heard.push_back(in->text);
    if (in->text == last) break;
  }
  if (heard.size() > n) heard.erase(heard.begin(), heard.end() - static_cast<std::ptrdiff_t>(n));
  return heard;
}

TEST_F(ScriptCheckE2E, UndeclaredVariablesAreNamedWithTheirLinesByTheCheckAndTheStart) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  // Q is set, shown and compared without a DIM, R shown, N counted into; G
  // is a global of the script, T a local and ARG1 an argument, none of which
  // is warned about. Each undeclared name is told once, at its first line.
  server.Folder().Write("loose.es",
                        "GDIM G\nDIM T\nBEGIN\nLET Q = 5\nGLOBAL Q is %Q%, R is %R% and G is %G%\n"
                        "IFEQUALS Q, 5, DONE\nMONSTERCOUNT T, N\nLET T = T + ARG1\n:DONE\nWAIT 1\n");
  server.Folder().Write("strict.es", "BEGIN\nWAIT 1\nMONSTERREMOVE T\n");
  StartServer(settings);
  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  ASSERT_TRUE(Create_Character(*root, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*root, "Warden")) << Output();

  const std::vector<std::string> warnings = {
      "Compile Warning : Line 4 : LET Q = 5 : variable Q is not declared (the line stores nothing into it)",
      "Compile Warning : Line 5 : GLOBAL Q is %Q%, R is %R% and G is %G% : variable R is not declared (the line "
      "reads it as 0)",
      "Compile Warning : Line 7 : MONSTERCOUNT T, N : variable N is not declared (the line stores nothing into it)"};
  root->SendText("/EVENTCOMPILE loose");
  std::vector<std::string> said = warnings;
  said.push_back("Event 'loose.es' compiled OK.");
  EXPECT_EQ(Tail(*root, said.back(), said.size()), said) << Output();
  root->SendText("/EVENTSTART loose");
  said.back() = "Event loose started.";
  EXPECT_EQ(Tail(*root, said.back(), said.size()), said) << Output();
  EXPECT_EQ(OutputCount("Warning_modPlotEvent_Compile : Line 4 : LET Q = 5 : variable Q is not declared"), 2);

  const std::string undeclared = "Error_modPlotEvent_Compile : Variable un-declared: T : Line 3 : MONSTERREMOVE T";
  root->SendText("/EVENTCOMPILE strict");
  EXPECT_EQ(Tail(*root, "Failed to compile event : strict", 2),
            (std::vector<std::string>{undeclared, "Failed to compile event : strict"}));
  root->SendText("/EVENTSTART strict");
  EXPECT_EQ(Tail(*root, "Reason : line 3 : MONSTERREMOVE T : variable T is not declared", 3),
            (std::vector<std::string>{undeclared, "Failed to start event : strict",
                                      "Reason : line 3 : MONSTERREMOVE T : variable T is not declared"}));
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
