/*
 * Exercises the console command line through its public calls. The fixture resets the console
 * before and after each test, collects its replies in printed_, and records each run of the
 * registered say and save commands in ran_. Input tests write into pipes or a pseudo-terminal and
 * drive the event loop until an expected state is reached. Descriptors passed to Keep are closed
 * in TearDown.
 */
#include "platform/console_input.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

// A static list, because the error sink is given a plain function, CaptureErrorLine, that cannot
// capture a test object.
std::vector<std::string>& ErrorLines() {
  static std::vector<std::string> lines;
  return lines;
}

void CaptureErrorLine(const std::string& line) { ErrorLines().push_back(line); }

class ConsoleInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsoleInput_Init();
    SetConsoleOutput([this](const std::string& line) { printed_.push_back(line); });
    RegisterConsoleCommand("say", "sends TEXT to everyone", [this](const std::string& args) { ran_.push_back("say:" + args); });
    RegisterConsoleCommand("save", "saves the world", [this](const std::string& args) { ran_.push_back("save:" + args); });
  }
  // The error sink is reset because one test installs its own.
  void TearDown() override {
    ConsoleInput_Init();
    SetErrorSink(nullptr);
    for (const int fd : fds_) ::close(fd);
  }

  int Keep(int fd) {
    fds_.push_back(fd);
    return fd;
  }

  // Fails the test if the write is short, since a partly typed line would stall the loop waits.
  static void Type(int fd, const std::string& text) { ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size())); }

  std::vector<std::string> printed_;
  std::vector<std::string> ran_;
  std::vector<int> fds_;
};

// The cases cover a trailing CR and surrounding blanks, mixed case, inner double blanks, a tab
// separator, a blank line (known, nothing run) and a prefix that names no command.
TEST_F(ConsoleInputTest, TheFirstWordNamesTheCommandAndTheRestIsItsArgument) {
  const struct {
    const char* line;
    bool known;
    const char* ran;
  } cases[] = {
      {"say hello world", true, "say:hello world"},
      {"  SAVE  \r", true, "save:"},
      {"Say   two  blanks stay ", true, "say:two  blanks stay"},
      {"say\tTabbed", true, "say:Tabbed"},
      {"   ", true, nullptr},
      {"sav", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ran_.clear();
    EXPECT_EQ(RunConsoleLine(c.line), c.known);
    EXPECT_EQ(ran_, c.ran ? std::vector<std::string>{c.ran} : std::vector<std::string>{});
  }
  // Only "sav" produces a reply; the blank line prints nothing.
  EXPECT_EQ(printed_, std::vector<std::string>{"Unknown command: sav (type help for the list)"});
}

TEST(ConsoleWords, SplitAtAnyRunOfBlanks) {
  using W = std::vector<std::string>;
  // A tab and runs of spaces both separate; the empty and all-blank inputs give no words.
  EXPECT_EQ(platform::ConsoleWords("  paint\t10   10 "), (W{"paint", "10", "10"}));
  EXPECT_EQ(platform::ConsoleWords(""), W{});
  EXPECT_EQ(platform::ConsoleWords(" \t "), W{});
}

TEST(ConsoleWholeNumber, TakesOnlyWholeNumbersInTheRange) {
  const struct {
    const char* word;
    std::optional<long long> n;
  } cases[] = {
      {"5", 5},           {" +7 ", 7},          {"-3", -3},           {"10", 10},
      {"11", std::nullopt}, {"-4", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt},
      {"", std::nullopt},   {"5x", std::nullopt},  {"+-2", std::nullopt}, {"1e1", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // The range is -3..10; the last case overflows long long and must fail rather than wrap.
  for (const auto& c : cases) EXPECT_EQ(platform::ConsoleWholeNumber(c.word, -3, 10), c.n) << c.word;
}

TEST_F(ConsoleInputTest, HelpListsEveryCommandInNameOrder) {
  RunConsoleLine("help");
  // Ordered by key, and padded to the width of the longest name, 4, plus two spaces.
  EXPECT_EQ(printed_, (std::vector<std::string>{"Commands:", "  help  lists the commands",
                                                "  save  saves the world", "  say   sends TEXT to everyone"}));
}

// The handler raises an error, yet the line still counts as a known command.
TEST_F(ConsoleInputTest, AFailingCommandIsLogged) {
  SetErrorSink(&CaptureErrorLine);
  ErrorLines().clear();
  RegisterConsoleCommand("backup", "", [](const std::string&) { RaiseError(ErrorKind::PathNotFound); });
  EXPECT_TRUE(RunConsoleLine("backup now"));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Error_Console_backup : Path not found"});
}

TEST_F(ConsoleInputTest, LinesAreReadFromTheInputUntilItEnds) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  Keep(pipeFds[0]);
  StartConsoleInput(pipeFds[0]);
  ASSERT_TRUE(ConsoleInputActive());
  // "sa" has no break yet, so it waits in pending until the next write turns it into "say b".
  Type(pipeFds[1], "say a\nsave\nsa");
  ASSERT_TRUE(RunEventLoopUntil([&] { return ran_.size() == 2; }, 5000ms));
  Type(pipeFds[1], "y b\nsay last line without a break");
  ASSERT_TRUE(RunEventLoopUntil([&] { return ran_.size() == 3; }, 5000ms));
  ::close(pipeFds[1]);
  ASSERT_TRUE(RunEventLoopUntil([&] { return !ConsoleInputActive(); }, 5000ms));
  EXPECT_EQ(ran_, (std::vector<std::string>{"say:a", "save:", "say:b", "say:last line without a break"}));
}

TEST_F(ConsoleInputTest, ACommandThatStopsTheInputEndsTheReading) {
  RegisterConsoleCommand("exit", "", [](const std::string&) { StopConsoleInput(); });
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  Keep(pipeFds[0]);
  Keep(pipeFds[1]);
  StartConsoleInput(pipeFds[0]);
  // All three lines may arrive in one read. "say after" must still not run once exit has stopped
  // the input.
  Type(pipeFds[1], "say before\nexit\nsay after\n");
  ASSERT_TRUE(RunEventLoopUntil([&] { return !ConsoleInputActive(); }, 5000ms));
  // Gives any leftover read callback a chance to run and wrongly execute "say after".
  RunEventLoopFor(5ms);
  EXPECT_EQ(ran_, std::vector<std::string>{"say:before"});
  // Stopping closes only the console's own reopened descriptor.
  EXPECT_NE(::fcntl(pipeFds[0], F_GETFD), -1) << "the given descriptor stays open";
}

TEST_F(ConsoleInputTest, InputThatCannotBeWatchedIsNotRead) {
  char fileName[] = "/tmp/console_input_XXXXXX";
  const int file = Keep(::mkstemp(fileName));
  ::unlink(fileName);
  StartConsoleInput(file);
  // Refused inside StartConsoleInput, so no loop run is needed.
  EXPECT_FALSE(ConsoleInputActive()) << "a plain file";

  StartConsoleInput(Keep(::open("/dev/null", O_RDONLY)));
  // /dev/null is accepted at start and is only stopped once the event loop handles it.
  EXPECT_TRUE(RunEventLoopUntil([&] { return !ConsoleInputActive(); }, 5000ms)) << "/dev/null";
}

TEST_F(ConsoleInputTest, ConfirmationAsksOnlyOnATerminal) {
  SetAssumeYes(true);
  EXPECT_EQ(Confirm("Wipe the world?"), ConfirmResult::Yes);
  SetAssumeYes(false);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  Keep(pipeFds[0]);
  Keep(pipeFds[1]);
  StartConsoleInput(pipeFds[0]);
  Type(pipeFds[1], "y\n");
  // A pipe is no terminal, so the typed "y" is never taken as an answer and nothing is printed.
  EXPECT_EQ(Confirm("Wipe the world?"), ConfirmResult::NoTerminal) << "no terminal to ask on";
  EXPECT_TRUE(printed_.empty());

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // Skipped, not failed, where the system has no pseudo-terminals.
  if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
  Keep(master);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = Keep(::open(::ptsname(master), O_RDWR | O_NOCTTY));
  ASSERT_GE(terminal, 0);
  // Raw, so that a read takes all that was typed, not one line at a time.
  termios mode{};
  ASSERT_EQ(::tcgetattr(terminal, &mode), 0);
  ::cfmakeraw(&mode);
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &mode), 0);
  StartConsoleInput(terminal);
  const struct {
    const char* typed;
    ConfirmResult answer;
  } answers[] = {{"y\n", ConfirmResult::Yes},
                 {"YES \n", ConfirmResult::Yes},
                 {"n\n", ConfirmResult::No},
                 {"maybe\n", ConfirmResult::No}};
  // Each answer is typed before Confirm asks; Confirm finds it through its blocking read.
  for (const auto& a : answers) {
    SCOPED_TRACE(a.typed);
    Type(master, a.typed);
    EXPECT_EQ(Confirm("Wipe the world?"), a.answer);
  }
  EXPECT_EQ(printed_.back(), "Wipe the world? (y/n)");

  // An answer typed ahead of the command's question is taken from what was read.
  bool confirmed = false;
  RegisterConsoleCommand("wipe", "", [&](const std::string&) { confirmed = Confirm("Sure?") == ConfirmResult::Yes; });
  // All typed at once: the loop runs wipe, whose Confirm takes "y" from what was already read, and
  // then "say done". wipe records nothing in ran_, so "say done" is the only entry.
  Type(master, "wipe\ny\nsay done\n");
  ASSERT_TRUE(RunEventLoopUntil([&] { return !ran_.empty(); }, 5000ms));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(ran_, std::vector<std::string>{"say:done"});
}

}  // namespace

}  // namespace platform
