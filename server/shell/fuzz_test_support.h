// What the fuzzers of the file readers share: a private data folder whose
// files are laid down afresh for every input, the log kept from growing over
// millions of runs, and the seeds written out on request.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "console/log_box.h"
#include "core/log/log.h"
#include "platform/data_folder.h"

namespace fuzz {

// Relative path -> contents, for every file under a folder.
using Files = std::map<std::string, std::vector<std::uint8_t>>;

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "broken promise: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

inline std::string NewTempFolder(const char* tag) {
  std::string pattern = std::string("/tmp/").append(tag).append(".XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
  return pattern;
}

// Empty when the file is missing.
inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile(path.string(), bytes)) bytes.clear();
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

// Every file under the folder but the log, which a run may always add to.
inline Files ReadFolder(const std::string& folder) {
  Files files;
  auto it = std::filesystem::recursive_directory_iterator(folder);
  for (const auto& entry : it) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (name == "log" && entry.is_directory()) {
      it.disable_recursion_pending();
      continue;
    }
    if (entry.is_regular_file()) files[name] = ReadFile(entry.path());
  }
  return files;
}

// The folder holds exactly files afterwards (the log's day file goes too, so
// it never grows with the number of runs).
inline void LayDown(const std::string& folder, const Files& files) {
  Flush_Log();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  for (const auto& [name, bytes] : files) WriteFile(std::filesystem::path(folder) / name, bytes);
  txtMessage_Clear();
}

// A fresh data folder, which is also the program folder (the log's).
inline std::string UseTempFolder(const char* tag) {
  const std::string folder = NewTempFolder(tag);
  platform::SetDataFolder(folder);
  return folder;
}

inline bool Logged(const std::string& text) { return txtMessage_Text().find(text) != std::string::npos; }

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// With TM_FUZZ_WRITE_SEEDS=<folder> set, the fuzzer writes its seeds there
// (one file each, as the fuzzer takes them) and stops: the seed corpus in the
// repository is made this way again when a file format changes.
inline void WriteSeedsIfAsked(const std::map<std::string, std::vector<std::uint8_t>>& seeds) {
  const char* folder = std::getenv("TM_FUZZ_WRITE_SEEDS");
  if (folder == nullptr || *folder == '\0') return;
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : seeds) WriteFile(std::filesystem::path(folder) / name, bytes);
  std::fprintf(stderr, "%zu seeds written to %s\n", seeds.size(), folder);
  std::exit(0);
}

// The demo world's content file of that name.
inline std::vector<std::uint8_t> DemoContent(const char* name) {
  const std::vector<std::uint8_t> bytes = ReadFile(std::filesystem::path(TM_SOURCE_DIR) / "content" / name);
  if (bytes.empty()) Fail(std::string("no demo content ").append(name));
  return bytes;
}

}  // namespace fuzz
