#include "testkit/server_fixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "testkit/client_file.h"
#include "testkit/world_entry.h"

namespace {

int CountOf(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

void ServerTest::StartServer(const std::string& extraSettings) {
  server.UseDemoContent();
  const std::string ini = server.Folder().Read("world.ini");
  server.Folder().Write("world.ini", ini + "\n" + extraSettings + "\n");
  // The child inherits the variable; every test runs in a process of its own.
  trace_ = server.Folder().File("trace.txt");
  ::setenv("TARROWMERE_TRACE", trace_.c_str(), 1);
  if (!server.StartReady({"--yes"}, kPatience)) FAIL() << server.Output();
}

void ServerTest::Store_Root_Character(const std::string& settings, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(StartServer(settings));
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  ASSERT_NO_FATAL_FAILURE(StartServer(settings));
  auto root = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(root);
  ASSERT_TRUE(Create_Character(*root, name)) << Output();
  root.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

void ServerTest::Start_With_Keeper_And_Walker(const std::string& settings, std::unique_ptr<ProtocolClient>& keeper,
                                              std::unique_ptr<ProtocolClient>& walker) {
  ASSERT_NO_FATAL_FAILURE(StartServer(settings));
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}, {"Bob", "pw", nullptr}});
  ASSERT_NO_FATAL_FAILURE(StartServer(settings));
  keeper = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(keeper);
  ASSERT_TRUE(Create_Character(*keeper, "Keeper")) << Output();
  ASSERT_TRUE(Enter_World(*keeper, "Keeper")) << Output();
  walker = Logged_On(Port(), "127.0.0.3", "Bob", false);
  ASSERT_TRUE(walker);
  ASSERT_TRUE(Create_Character(*walker, "Walker")) << Output();
  ASSERT_TRUE(Enter_World(*walker, "Walker")) << Output();
}

void ServerTest::TearDown() {
  if (server.Running()) server.Signal(SIGTERM, std::chrono::seconds(10));
  ::unsetenv("TARROWMERE_TRACE");
}

int ServerTest::OutputCount(const std::string& text) const { return CountOf(server.Output(), text); }

bool ServerTest::WaitForOutputCount(const std::string& text, int count) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < end) {
    if (OutputCount(text) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void ServerTest::AdvanceClock(double seconds) {
  std::ostringstream text;
  text << seconds;
  const std::string done = "Time advanced by " + text.str() + " s";
  const int before = OutputCount(done);
  server.Command("advance " + text.str());
  if (!WaitForOutputCount(done, before + 1)) ADD_FAILURE() << "the server did not advance its clock\n" << Output();
}

std::string ServerTest::Trace() const { return trace_.empty() ? std::string() : ReadFile(trace_); }

int ServerTest::TraceCount(const std::string& line) const {
  std::istringstream in(Trace());
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
  return n;
}

bool ServerTest::WaitForTrace(const std::string& line, int count) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < end) {
    if (TraceCount(line) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
