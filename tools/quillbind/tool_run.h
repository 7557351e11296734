// One run of the tool: one window's life, from an empty list to the last control.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillbind {

struct ToolEnvironment {
  std::string folder;        // the tool's folder: "Auto" lists it, the copies go there by default
  std::string program_name;  // the tool's own file name, never listed by "Auto"
  unsigned threads = 1;      // threads the make pass may compress on
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Applies the arguments (without the program name) in order. Captions and
// lists go to out; a failing control writes its error line to err and ends
// the run, so a later "--make" never publishes a list that misses a file.
int RunQuillbind(const std::vector<std::string>& args, const ToolEnvironment& env,
                 std::ostream& out, std::ostream& err);

}  // namespace quillbind
