// A scratch folder per test and small file helpers for the tool's tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "byte_files.h"

namespace quillbind::testing {

// Each instance owns a fresh empty folder under the system temp folder and removes it on
// destruction; copying is deleted so two objects never share the folder.
class TestFolder {
 public:
  TestFolder() {
    // The process id plus a per-process counter keeps names apart across test processes and across
    // folders within one process.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("quillbind-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Clears anything left under the same name by an earlier run with the same process id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  // Uses the error_code overload so the destructor never throws.
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  std::string Path() const { return path_.string(); }
  // The folder as the output folder prefix.
  std::string Prefix() const { return path_.string() + "/"; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = *this / name;
    // Creates missing parent folders such as src/ or other/, so nested names can be written
    // directly.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete once
    // Write returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Write(const std::string& name, const std::string& text) const {
    return Write(name, Bytes(text.begin(), text.end()));
  }

  // Every file of the folder and its content, for comparing whole outputs.
  std::map<std::string, Bytes> Contents() const {
    std::map<std::string, Bytes> all;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      // Only regular files at the top level are listed; subfolders such as src/ and out/ are
      // skipped.
      if (entry.is_regular_file()) all[entry.path().filename().string()] = Read(entry.path().string());
    }
    return all;
  }

  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads until end of file; a path that cannot be opened gives no bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

inline Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Deterministic content: 4 KiB blocks of readable text and of binary noise
// in turn at random, so zlib meets both what it squeezes and what it cannot.
inline Bytes MixedContent(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {"sword ", "shield ", "potion ", "dragon ", "cave ",
                                       "gold ",  "quest ",  "mage ",   "\r\n"};
  Bytes out;
  out.reserve(size);
  // Seed 0 starts from 1 rather than 0, since this xorshift yields only zeros from a zero state.
  unsigned state = seed * 2654435761u + 1;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  while (out.size() < size) {
    // Blocks are 4096 bytes at most; the last one is cut at size.
    const std::size_t block_end = std::min(size, out.size() + 4096);
    // One draw chooses whether the block is noise or words.
    if (next() % 2 == 0) {
      while (out.size() < block_end) out.push_back(static_cast<unsigned char>(next() >> 7));
    } else {
      while (out.size() < block_end) {
        // A word is cut off when the block ends, so a text block may end mid-word.
        for (const char* w = kWords[next() % 9]; *w != 0 && out.size() < block_end; ++w) {
          out.push_back(static_cast<unsigned char>(*w));
        }
      }
    }
  }
  return out;
}

// Little-endian readers for checking written bytes at their offsets.
inline int Read16(const Bytes& b, std::size_t at) {
  // The value is sign-extended through int16, so 0xFFFF reads as -1, the same way the version "-1"
  // was written.
  return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline std::int32_t Read32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b.at(at)) |
                                   (static_cast<std::uint32_t>(b.at(at + 1)) << 8) |
                                   (static_cast<std::uint32_t>(b.at(at + 2)) << 16) |
                                   (static_cast<std::uint32_t>(b.at(at + 3)) << 24));
}

}  // namespace quillbind::testing
