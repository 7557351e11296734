// A start that finds its port taken is tried again on a fresh port, and the
// retry starts on the data folder as the test left it, not as the failed
// start left it (that one has already saved the world it made).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "testkit/server_process.h"
#include "testkit/temp_folder.h"

namespace {

// A port held busy by a listener of the test's own, on every address.
class BusyPort {
 public:
  BusyPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 1) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
  }
  ~BusyPort() { ::close(fd_); }
  BusyPort(const BusyPort&) = delete;
  BusyPort& operator=(const BusyPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

struct RetryCase {
  const char* name;
  bool otherFolder;  // the server is started with --dir of a folder the test holds
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class StartRetryTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(StartRetryTest, ARetryOnAFreshFolderMakesTheWorldAsAFirstStartDoes) {
  BusyPort busy;
  ASSERT_GT(busy.Port(), 0);
  ServerProcess server;
  server.UseDemoContent();
  TempFolder other;
  std::vector<std::string> args = {"--yes"};
  if (GetParam().otherFolder) {
    std::filesystem::copy(server.Folder().Path(), other.Path(), std::filesystem::copy_options::recursive);
    args.insert(args.end(), {"--dir", other.Path()});
  }
  const TempFolder& data = GetParam().otherFolder ? other : server.Folder();
  ASSERT_FALSE(data.Exists("world.dat"));

  server.UsePortOnce(busy.Port());
  ASSERT_TRUE(server.StartReady(args)) << server.Output();
  EXPECT_NE(server.Port(), busy.Port());
  const std::string out = server.Output();
  EXPECT_EQ(out.find("World Loaded"), std::string::npos) << out;
  EXPECT_LT(out.find("modWorld_Create_World : seed = "), out.find("Server ready...")) << out;
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartRetryTest,
                         ::testing::Values(RetryCase{"OwnFolder", false}, RetryCase{"FolderOfDir", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
