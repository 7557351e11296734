#include "core/log/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/program_folder.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"

namespace {

// What the log box would show, line by line.
std::vector<std::string> g_box;
void ToBox(std::string_view line) { g_box.emplace_back(line); }

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Log_Init();
    g_box.clear();
    SetLogBoxSink(&ToBox);
  }
  void TearDown() override {
    platform::Timers_Init();
    platform::ResetSystemClockAdvance();
    SetLogBoxSink(nullptr);
    SetProgramFolder(".");
  }

  TempFolder folder;
  FakeClock clock{FakeClock::At(2011, 3, 15, 14, 5, 9)};
};

TEST_F(LogTest, TenthLineFlushesTheBatchEachLineWithItsOwnTime) {
  for (int i = 1; i <= 9; ++i) Add_Log("line " + std::to_string(i));
  EXPECT_FALSE(folder.Exists("log/20110315.log"));
  clock.Advance(3);  // lines logged earlier keep the time they were logged at
  Add_Log("line 10");
  std::string expected;
  for (int i = 1; i <= 9; ++i) expected += "14:05.09 -> line " + std::to_string(i) + "\r\n";
  expected += "14:05.12 -> line 10\r\n";
  EXPECT_EQ(folder.Read("log/20110315.log"), expected);
}

TEST_F(LogTest, ABatchAcrossMidnightPutsEachLineInTheFileOfItsDay) {
  clock.SetLocal(FakeClock::At(2011, 3, 15, 23, 59, 58));
  Add_Log("before midnight");
  clock.Advance(4);
  Add_Log("after midnight");
  Flush_Log();
  EXPECT_EQ(folder.Read("log/20110315.log"), "23:59.58 -> before midnight\r\n");
  EXPECT_EQ(folder.Read("log/20110316.log"), "00:00.02 -> after midnight\r\n");
}

// A quiet server's batch does not fill: the flush beat writes what waits
// within its two seconds, each line with the time it was logged at, and
// opens no file while nothing waits.
TEST_F(LogTest, TheFlushBeatWritesAWaitingBatchThatIsNotFull) {
  Log_Start_Flush_Beat();
  platform::Advance_Time(5);
  EXPECT_FALSE(folder.Exists("log")) << "nothing waited";
  Add_Log("quiet");
  clock.Advance(1);
  Add_Log("still quiet");
  platform::Advance_Time(2);
  EXPECT_EQ(folder.Read("log/20110315.log"), "14:05.09 -> quiet\r\n14:05.10 -> still quiet\r\n");
  for (int i = 1; i <= 10; ++i) Add_Log("busy " + std::to_string(i));
  EXPECT_NE(folder.Read("log/20110315.log").find("busy 10"), std::string::npos) << "a full batch goes at once";
}

// The log folder and its files hold addresses and account names: the owner's
// alone under the usual umask too, and a day's file an older server left
// readable by everyone is narrowed when it is written again.
TEST_F(LogTest, TheLogFolderAndItsFilesAreTheOwnersAlone) {
  namespace fs = std::filesystem;
  const mode_t oldMask = ::umask(022);
  Add_Log("a line");
  Flush_Log();
  EXPECT_EQ(fs::status(folder.File("log")).permissions() & fs::perms::mask, fs::perms(0700));
  EXPECT_EQ(fs::status(folder.File("log/20110315.log")).permissions() & fs::perms::mask, fs::perms(0600));
  fs::permissions(folder.File("log/20110315.log"), fs::perms(0644), fs::perm_options::replace);
  Add_Log("another");
  Flush_Log();
  EXPECT_EQ(fs::status(folder.File("log/20110315.log")).permissions() & fs::perms::mask, fs::perms(0600));
  ::umask(oldMask);
}

TEST_F(LogTest, EmptyFlushCreatesTheFileAndEmptyLinesAreNotWritten) {
  Flush_Log();
  EXPECT_TRUE(folder.Exists("log/20110315.log"));
  EXPECT_EQ(folder.Read("log/20110315.log"), "");
  Add_Log("");
  Add_Log("kept");
  Flush_Log();
  EXPECT_EQ(folder.Read("log/20110315.log"), "14:05.09 -> kept\r\n");
  EXPECT_EQ(g_box, (std::vector<std::string>{"", "kept"})) << "the empty line shows in the box";
}

TEST_F(LogTest, ThresholdSetsTheBatchSize) {
  Log_Recreate_Queue(3);
  Add_Log("a");
  Add_Log("b");
  EXPECT_EQ(folder.Read("log/20110315.log"), "");
  Add_Log("c");
  EXPECT_EQ(folder.Read("log/20110315.log"), "14:05.09 -> a\r\n14:05.09 -> b\r\n14:05.09 -> c\r\n");
  Log_Recreate_Queue(0);  // every line on its own
  Add_Log("d");
  EXPECT_NE(folder.Read("log/20110315.log").find("-> d\r\n"), std::string::npos);
}

TEST_F(LogTest, ControlCharactersCannotForgeLines) {
  Add_Log("name\r\n14:05.09 -> forged\tline");
  Flush_Log();
  EXPECT_EQ(folder.Read("log/20110315.log"), "14:05.09 -> name??14:05.09 -> forged?line\r\n");
}

TEST_F(LogTest, LinesOfAFailedFlushAreKeptAndWrittenLater) {
  folder.Write("log", "a file where the folder should be");
  for (int i = 1; i <= 12; ++i) Add_Log("line " + std::to_string(i));
  ASSERT_EQ(folder.Read("log"), "a file where the folder should be");
  std::remove(folder.File("log").c_str());
  Flush_Log();
  const std::string written = folder.Read("log/20110315.log");
  for (int i = 1; i <= 12; ++i) EXPECT_NE(written.find("line " + std::to_string(i) + "\r\n"), std::string::npos) << i;
  EXPECT_LT(written.find("line 1\r\n"), written.find("line 12\r\n"));
}

}  // namespace
