#include "core/log/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/log/program_folder.h"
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
    SetLogBoxSink(nullptr);
    SetProgramFolder(".");
  }

  TempFolder folder;
  FakeClock clock{FakeClock::At(2011, 3, 15, 14, 5, 9)};
};

TEST_F(LogTest, TenthLineFlushesTheBatchWithOneStamp) {
  for (int i = 1; i <= 9; ++i) Add_Log("line " + std::to_string(i));
  EXPECT_FALSE(folder.Exists("log/20110315.log"));
  clock.Advance(3);  // lines logged earlier carry the time of the flush
  Add_Log("line 10");
  std::string expected;
  for (int i = 1; i <= 10; ++i) expected += "14:05.12 -> line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(folder.Read("log/20110315.log"), expected);
}

TEST_F(LogTest, FlushAfterMidnightGoesToTheNewDay) {
  clock.SetLocal(FakeClock::At(2011, 3, 15, 23, 59, 58));
  Add_Log("before midnight");
  clock.Advance(4);
  Flush_Log();
  EXPECT_FALSE(folder.Exists("log/20110315.log"));
  EXPECT_EQ(folder.Read("log/20110316.log"), "00:00.02 -> before midnight\r\n");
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
