#include "file_checksum.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace quillbind {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

int WordSign(const unsigned char* p) {
  const auto word = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
  return (word > 0) - (word < 0);
}

}  // namespace

std::int32_t FileChecksum(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return -1;

  // A whole number of words per chunk, so only the final read can be short.
  constexpr std::size_t kChunk = 1 << 16;
  std::vector<unsigned char> chunk(kChunk);
  std::int64_t sum = 0;
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, kChunk, file.get());
    if (std::ferror(file.get())) return -1;
    const std::size_t whole = got / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) sum += WordSign(&chunk[i]);
    if (got < kChunk) {
      // The read that meets the end: what it could not fill is zero. After a
      // whole number of words that is the zero word, which adds nothing.
      unsigned char last[4] = {0, 0, 0, 0};
      for (std::size_t i = whole; i < got; ++i) last[i - whole] = chunk[i];
      sum += WordSign(last);
      break;
    }
  }
  return static_cast<std::int32_t>(sum);
}

}  // namespace quillbind
