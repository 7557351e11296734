/*
 * Checks FileChecksum against hand-worked byte patterns, against a file many read chunks long with
 * a short tail, and for the -1 it gives on paths that cannot be read.
 */
#include "file_checksum.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace quillbind {
namespace {

using testing::TestFolder;

TEST(FileChecksum, CountsPositiveMinusNegativeWordsWithAZeroFilledLastRead) {
  const struct {
    const char* what;
    Bytes bytes;
    std::int32_t sum;
  } cases[] = {
      {"empty file", {}, 0},
      {"+1 and -1, then the empty last read adds nothing", {0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
      {"one positive word", {0x01, 0, 0, 0}, 1},
      {"one negative word", {0, 0, 0, 0x80}, -1},
      {"a zero word", {0, 0, 0, 0}, 0},
      {"a short file is one zero-padded, positive word", {0xFF}, 1},
      {"a short zero tail adds nothing after a negative word", {0, 0, 0, 0x80, 0}, -1},
      {"a non-zero tail after a negative word", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x80}, 0},
      {"words are little-endian", {0xFF, 0xFF, 0xFF, 0x7F}, 1},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    EXPECT_EQ(FileChecksum(folder.Write("f.bin", c.bytes)), c.sum) << c.what;
  }
}

TEST(FileChecksum, WordsAcrossReadChunksAndTheTailAllCount) {
  // Far more than one read of the file, ending in a 3-byte tail.
  constexpr std::size_t kWords = 100003;
  Bytes bytes;
  for (std::size_t i = 0; i < kWords; ++i) {
    const unsigned char top = (i % 3 == 0) ? 0x80 : 0x00;  // every third word negative
    bytes.insert(bytes.end(), {0x01, 0x00, 0x00, top});
  }
  bytes.insert(bytes.end(), {0x00, 0x02, 0x00});
  // Words 0, 3, 6 … 100002 are negative: (100003 + 2) / 3 = 33335.
  const std::int32_t negatives = (kWords + 2) / 3;
  // The tail 00 02 00 pads to 00 02 00 00, which is 512 and positive.
  const std::int32_t positives = kWords - negatives + 1;  // the tail counts as positive
  TestFolder folder;
  EXPECT_EQ(FileChecksum(folder.Write("big.bin", bytes)), positives - negatives);
}

TEST(FileChecksum, IsMinusOneWhenTheFileCannotBeRead) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "dir");
  EXPECT_EQ(FileChecksum(folder / "missing"), -1);
  // A folder cannot be read as a file, so it gives -1 just like a missing path.
  EXPECT_EQ(FileChecksum(folder / "dir"), -1);
}

}  // namespace
}  // namespace quillbind
