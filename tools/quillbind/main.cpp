// quillbind: prepares the game client's update files from the command line.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tool_run.h"
#include "work_pool.h"

namespace {

// The name the program file really has, so "Auto" skips it even when it was
// started through a link of another name.
std::string ProgramFileName(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.filename().empty()) return self.filename().string();
  return std::filesystem::path(argv0 != nullptr ? argv0 : "quillbind").filename().string();
}

}  // namespace

int main(int argc, char** argv) {
  quillbind::ToolEnvironment env;
  std::error_code ec;
  env.folder = std::filesystem::current_path(ec).string();
  if (ec) {
    std::cerr << "quillbind: cannot read the current folder: " << ec.message() << '\n';
    return quillbind::kExitFailed;
  }
  env.program_name = ProgramFileName(argc > 0 ? argv[0] : nullptr);
  env.threads = quillbind::HardwareThreads();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quillbind::RunQuillbind(args, env, std::cout, std::cerr);
}
