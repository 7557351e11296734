// The command line: one argument per control of the window, applied in order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quillbind {

enum class Control { Version, Out, Add, Load, Save, Auto, Make, List };

struct Action {
  Control control;
  std::string value;  // the text for the controls that take one

  bool operator==(const Action&) const = default;
};

struct CommandLine {
  std::vector<Action> actions;
  bool help = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads "--name VALUE" or "--name=VALUE" for the controls that take a value.
// Throws UsageError for an unknown argument, a missing value or no arguments.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace quillbind
