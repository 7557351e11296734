/*
 * Checks that ParseCommandLine keeps actions in their given order for both value forms, and that
 * every malformed line throws UsageError.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace quillbind {
namespace {

TEST(ParseCommandLine, KeepsTheControlsInTheirOrder) {
  // "--add=--odd" shows the "=" form carrying a value that begins with "--", and "--version=" an
  // empty version value that is accepted.
  const CommandLine line = ParseCommandLine({"--version", "12", "--add", "a.txt", "--out=build/up",
                                             "--make", "--load", "x.qbf", "--save=y.qbf", "--auto",
                                             "--list", "--add=--odd", "--version="});
  const std::vector<Action> expected = {
      {Control::Version, "12"}, {Control::Add, "a.txt"},  {Control::Out, "build/up"},
      {Control::Make, ""},      {Control::Load, "x.qbf"}, {Control::Save, "y.qbf"},
      {Control::Auto, ""},      {Control::List, ""},      {Control::Add, "--odd"},
      {Control::Version, ""},
  };
  EXPECT_EQ(line.actions, expected);
  EXPECT_FALSE(line.help);
  EXPECT_TRUE(ParseCommandLine({"--list", "--help"}).help);
}

TEST(ParseCommandLine, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--frobnicate"},
      {"a.txt"},
      {"--add"},
      {"--add", "--make"},
      {"--out="},
      {"--make=now"},
      {"-make"},
  };
  for (const auto& args : cases) {
    // The first argument labels a failing case; the empty case prints "(none)" because args[0]
    // does not exist there.
    EXPECT_THROW(ParseCommandLine(args), UsageError) << (args.empty() ? "(none)" : args[0]);
  }
}

}  // namespace
}  // namespace quillbind
