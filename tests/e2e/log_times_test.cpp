// The log of a quiet server, whose batch of LOGTHRESHOLD= lines does not
// fill: a line reaches the disk within seconds of being logged, not at the
// next world save, stamped with the time it was logged and in the file of
// its day.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "testkit/server_fixture.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

class LogTimesE2E : public ServerTest {
 protected:
  // A batch far larger than a quiet server fills.
  void SetUp() override { StartServer("LOGTHRESHOLD=1000"); }

  void Advance(double seconds) {
    AdvanceClock(seconds);
    advanced_ += seconds;
  }

  // The server's calendar: the machine's, moved on by the seconds advanced.
  system_clock::time_point ServerNow() const {
    return system_clock::now() + std::chrono::duration_cast<system_clock::duration>(
                                     std::chrono::duration<double>(advanced_));
  }

  // The day's file and the stamp of a moment, as the log writes them.
  static std::pair<std::string, std::string> FileAndStamp(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char day[32];
    char stamp[16];
    std::strftime(day, sizeof day, "%Y%m%d.log", &tm);
    std::strftime(stamp, sizeof stamp, "%H:%M.%S", &tm);
    return {day, stamp};
  }

  // Logs the text (the console's broadcast is logged) and gives every file
  // and stamp the line may carry: those of each second from before the
  // command to after its echo.
  std::set<std::pair<std::string, std::string>> Log_Line(const std::string& text) {
    const std::time_t from = system_clock::to_time_t(ServerNow());
    server.Command("say " + text);
    EXPECT_TRUE(WaitForOutput("SERVER says :" + text)) << Output();
    const std::time_t to = system_clock::to_time_t(ServerNow());
    std::set<std::pair<std::string, std::string>> moments;
    for (std::time_t t = from; t <= to + 1; ++t) moments.insert(FileAndStamp(t));
    return moments;
  }

  // The file and stamp of the line in the log folder; empty when it is not on the disk.
  std::pair<std::string, std::string> Written(const std::string& text) {
    const std::string tail = " -> SERVER says :" + text + "\r\n";
    const std::string folder = server.Folder().File("log");
    if (!fs::is_directory(folder)) return {};
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const std::string lines = server.Folder().Read("log/" + name);
      const std::size_t at = lines.find(tail);
      if (at != std::string::npos && at >= 8) return {name, lines.substr(at - 8, 8)};
    }
    return {};
  }

  double advanced_ = 0;
};

TEST_F(LogTimesE2E, ALineOnAQuietServerIsOnTheDiskWithinSecondsWithTheTimeItWasLogged) {
  const auto first = Log_Line("first quiet line");
  Advance(3);
  const auto written = Written("first quiet line");
  ASSERT_FALSE(written.first.empty()) << "not on the disk 3 s after it was logged";
  EXPECT_EQ(first.count(written), 1u) << written.first << " " << written.second;

  // However long the server stays quiet afterwards, and whatever writes the
  // log next, the line keeps the time it was logged at.
  const auto second = Log_Line("second quiet line");
  Advance(120);
  const int saved = OutputCount("Global: World saved");
  server.Command("save");
  ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0) << Output();
  const auto later = Written("second quiet line");
  ASSERT_FALSE(later.first.empty()) << Output();
  EXPECT_EQ(second.count(later), 1u) << later.first << " " << later.second;
}

}  // namespace
