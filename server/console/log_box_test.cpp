/*
 * Checks that the log box trims itself when lines reach it through the log. 170 lines of at least
 * 102 characters each (text plus line break) exceed 16000 characters, so the box must have cut
 * back to its last 8000.
 */
#include "console/log_box.h"

#include <gtest/gtest.h>

#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "testkit/temp_folder.h"

namespace {

class LogBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Log_Init();
    txtMessage_Clear();
    SetLogBoxSink(&txtMessage_Append);
  }
  void TearDown() override {
    // The sink is cleared so later tests do not write into this box.
    SetLogBoxSink(nullptr);
    SetProgramFolder(".");
  }

  TempFolder folder;
};

TEST_F(LogBoxTest, LogBoxKeepsTheLastPartWhenTooLong) {
  const std::string chunk(100, 'x');
  for (int i = 0; i < 170; ++i) Add_Log(chunk);
  EXPECT_LE(txtMessage_Text().size(), 16000u);
  EXPECT_GE(txtMessage_Text().size(), 8000u);
}

}  // namespace
