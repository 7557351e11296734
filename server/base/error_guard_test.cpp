/*
 * Drives Guard and GuardWith with bodies that raise through the checked numbers, a CheckedTable
 * and plain C++ throws, and checks the exact lines that reach the sink. Each test starts with an
 * empty capture and the Capture sink installed by the fixture, so a test sees only the lines it
 * caused. The cases cover the description text, the error number and the neutral value returned
 * after a failure.
 */
#include "base/error_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/checked_table.h"
#include "base/numbers.h"

namespace {

// Kept at file scope because ErrorSink is a plain function pointer, so Capture cannot be a
// capturing lambda and needs a global to write into.
std::vector<std::string> g_lines;
void Capture(const std::string& line) { g_lines.push_back(line); }

class ErrorGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    SetErrorSink(&Capture);
  }
  void TearDown() override { SetErrorSink(nullptr); }
};

}  // namespace

// Each body raises a different RuntimeError kind. The test expects the line to quote that kind's
// description and Guard to return -1 instead of the body's value.
TEST_F(ErrorGuardTest, LogsTheRuntimeDescriptionAndReturnsTheNeutralValue) {
  CheckedTable<int> table(1, 3);
  struct Case {
    const char* name;
    std::function<int()> body;
    const char* line;
  } cases[] = {
      {"Add_Gold", [] { return static_cast<int>(Add16(32767, 1)); }, "Error_Add_Gold : Overflow"},
      {"Find_Slot", [&] { return table(4); }, "Error_Find_Slot : Subscript out of range"},
      {"Split", [] { return static_cast<int>(IntDiv(1, 0)); }, "Error_Split : Division by zero"},
      {"Read_Value", [] { return static_cast<int>(ParseNumber("ten")); }, "Error_Read_Value : Type mismatch"},
  };
  for (const auto& c : cases) {
    // Cleared per case so that each case must produce exactly one line, its own.
    g_lines.clear();
    EXPECT_EQ(Guard(c.name, -1, c.body), -1) << c.name;
    EXPECT_EQ(g_lines, std::vector<std::string>{c.line});
  }

  g_lines.clear();
  // On success Guard returns the body's own value, here 5, and logs nothing.
  EXPECT_EQ(Guard("Fine", -1, [] { return 5; }), 5);
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(ErrorGuardTest, GuardWithWritesTheLineInItsOwnForm) {
  // 1e9 is far past INT16_MAX, so CInt16 raises Overflow and the line takes the form built by the
  // lambda.
  GuardWith([](const std::string& d) { return "Error: Save_World : " + d; }, [] { CInt16(1e9); });
  EXPECT_EQ(g_lines, std::vector<std::string>{"Error: Save_World : Overflow"});
}

// The expected lines show how each thrown thing is mapped. A RuntimeError gives its kind's number.
// std::vector::at gives 9, std::bad_alloc gives 7, and a runtime_error keeps its own text with
// 1000. A non-exception throw gets the text of Other.
TEST_F(ErrorGuardTest, NumberAndDescriptionComeFromOneMapping) {
  struct Case {
    std::function<void()> raise;
    const char* line;
  } cases[] = {
      {[] { RaiseError(ErrorKind::Overflow); }, "6 Overflow"},
      {[] { (void)std::vector<int>{}.at(1); }, "9 Subscript out of range"},
      {[] { throw std::bad_alloc(); }, "7 Out of memory"},
      {[] { throw std::runtime_error("Disk full"); }, "1000 Disk full"},
      {[] { throw 5; }, "1000 Application-defined or object-defined error"},
  };
  for (const auto& c : cases) {
    g_lines.clear();
    // CurrentErrorNumber is called inside the line lambda, which GuardWith runs within its catch
    // block, so the exception being handled is still current.
    GuardWith([](const std::string& d) { return std::to_string(CurrentErrorNumber()) + " " + d; }, c.raise);
    EXPECT_EQ(g_lines, std::vector<std::string>{c.line});
  }
}

TEST_F(ErrorGuardTest, GuardWithAValueReturnsTheNeutralValueAfterItsLine) {
  // FixedLine ignores the description, so the logged line is the name alone even though the
  // failure was an Overflow.
  EXPECT_EQ(GuardWith<int>(FixedLine("Error: Add_String"), 0, [] { return static_cast<int>(CInt16(1e9)); }), 0);
  EXPECT_EQ(g_lines, std::vector<std::string>{"Error: Add_String"});

  g_lines.clear();
  EXPECT_EQ(GuardWith<int>(FixedLine("Error: Add_String"), 0, [] { return 7; }), 7);
  EXPECT_TRUE(g_lines.empty());
}
