/*
 * Checks the buffer-size formula, then that CompressFile writes the length header and the exact
 * default-level compress2 stream and that DecompressFile restores the source. Further cases show
 * that source failures throw with the right error number, that a zlib failure is returned with
 * nothing written, and that broken copies produce no output file.
 */
#include "compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::Read32;
using testing::TestFolder;
using testing::TextBytes;

// The commented values are the raw sums before rounding; 62.5 and 163.5 show halves going to the
// even neighbour, once down and once up.
TEST(CompressionBufferSize, IsLengthPlusOnePercentPlusTwelveRoundedHalfToEven) {
  const struct {
    std::size_t length;
    std::size_t size;
  } cases[] = {
      {0, 12},      {1, 13},       {1000, 1022},          {50, 62} /* 62.5 */,
      {150, 164} /* 163.5 */,  {1048576, 1059074} /* 1059073.76 */,
  };
  for (const auto& c : cases) EXPECT_EQ(CompressionBufferSize(c.length), c.size) << c.length;
}

// Test helper: fails the test unless uncompress succeeds, then trims the result to the inflated
// size.
Bytes Inflate(const Bytes& stream, std::size_t length) {
  Bytes out(length);
  uLongf got = length;
  EXPECT_EQ(uncompress(out.data(), &got, stream.data(), stream.size()), Z_OK);
  out.resize(got);
  return out;
}

TEST(CompressFile, WritesLengthThenTheDefaultLevelStreamAndReadsBackIdentically) {
  const Bytes sources[] = {
      TextBytes("x"),
      TextBytes("0123456789"),
      testing::MixedContent(300000, 7),
  };
  const clsCompression compression;
  for (const Bytes& source : sources) {
    // A fresh folder per source keeps one round's files from affecting the next.
    TestFolder folder;
    const std::string in = folder.Write("source.bin", source);
    ASSERT_EQ(compression.CompressFile(in, folder / "source.bin.zlib", -1), Z_OK);

    const Bytes copy = TestFolder::Read(folder / "source.bin.zlib");
    ASSERT_GE(copy.size(), 4u);
    EXPECT_EQ(Read32(copy, 0), static_cast<std::int32_t>(source.size()));
    const Bytes stream(copy.begin() + 4, copy.end());
    EXPECT_EQ(Inflate(stream, source.size()), source);

    // Byte for byte what compress2 writes at zlib's default level.
    Bytes expected(compressBound(source.size()));
    uLongf n = expected.size();
    ASSERT_EQ(compress2(expected.data(), &n, source.data(), source.size(), Z_DEFAULT_COMPRESSION),
              Z_OK);
    expected.resize(n);
    EXPECT_EQ(stream, expected);

    ASSERT_EQ(compression.DecompressFile(folder / "source.bin.zlib", folder / "back.bin"), Z_OK);
    EXPECT_EQ(TestFolder::Read(folder / "back.bin"), source);
  }
}

TEST(CompressFile, SourceFailuresThrowAndLeaveTheOutputAlone) {
  TestFolder folder;
  folder.Write("empty.txt", "");
  // Pre-filled so each case can show the output was not replaced.
  folder.Write("out.zlib", "old copy");
  std::filesystem::create_directory(folder / "dir");
  const struct {
    std::string source;
    ErrorNumber number;
  } cases[] = {
      {folder / "missing.txt", ErrorNumber::FileNotFound},
      {folder / "empty.txt", ErrorNumber::None},
      {folder / "dir", ErrorNumber::PathFileAccess},
  };
  for (const auto& c : cases) {
    try {
      clsCompression().CompressFile(c.source, folder / "out.zlib", -1);
      ADD_FAILURE() << c.source;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), c.number) << e.what();
    }
    // Checked after every case, including those that throw before anything is written.
    EXPECT_EQ(TestFolder::Read(folder / "out.zlib"), TextBytes("old copy"));
  }
}

TEST(CompressFile, AZlibFailureIsReturnedAndWritesNothing) {
  TestFolder folder;
  const std::string in = folder.Write("a.txt", "some text");
  // 42 is outside zlib's levels, so compress2 fails with Z_STREAM_ERROR and no output file
  // appears.
  EXPECT_EQ(clsCompression().CompressFile(in, folder / "a.txt.zlib", 42), Z_STREAM_ERROR);
  EXPECT_FALSE(std::filesystem::exists(folder / "a.txt.zlib"));
}

TEST(ByteArrays, CompressThenDecompressRestoresTheDataAndFailuresKeepIt) {
  const clsCompression compression;
  const Bytes source = testing::MixedContent(5000, 3);
  Bytes data = source;
  ASSERT_EQ(compression.CompressByteArray(data, -1), Z_OK);
  const Bytes stream = data;

  // Too small an original size: the inflated data does not fit the buffer.
  Bytes small = stream;
  // The buffer for 100 bytes is CompressionBufferSize(100) = 113, far too small for 5000 inflated
  // bytes.
  EXPECT_NE(compression.DecompressByteArray(small, 100), Z_OK);
  EXPECT_EQ(small, stream);

  ASSERT_EQ(compression.DecompressByteArray(data, static_cast<std::int32_t>(source.size())), Z_OK);
  EXPECT_EQ(data, source);

  Bytes bad_level = source;
  // 10 is one above zlib's highest level.
  EXPECT_EQ(compression.CompressByteArray(bad_level, 10), Z_STREAM_ERROR);
  EXPECT_EQ(bad_level, source);
}

TEST(DecompressFile, ABrokenCopyReturnsAnErrorAndWritesNothing) {
  const clsCompression compression;
  const Bytes source = TextBytes("the quick brown fox jumps over the lazy dog, twice: the quick brown fox");
  TestFolder folder;
  const std::string in = folder.Write("a.txt", source);
  ASSERT_EQ(compression.CompressFile(in, folder / "a.zlib", -1), Z_OK);
  const Bytes good = TestFolder::Read(folder / "a.zlib");

  Bytes wrong_length = good;
  // The header now claims one byte less than the stream inflates to, so the length check fails.
  wrong_length[0] = static_cast<unsigned char>(wrong_length[0] - 1);
  Bytes corrupt = good;
  corrupt[good.size() - 1] ^= 0xFF;  // the Adler-32 no longer matches
  Bytes negative = good;
  // A top byte of 0x80 makes the header's length negative, refused before inflating.
  negative[3] = 0x80;

  const Bytes cases[] = {Bytes{1, 2, 3}, wrong_length, corrupt, negative,
                         Bytes(good.begin(), good.begin() + 10)};
  for (const Bytes& c : cases) {
    folder.Write("broken.zlib", c);
    EXPECT_NE(compression.DecompressFile(folder / "broken.zlib", folder / "out.txt"), Z_OK);
    // ReplaceFile runs only after success, so no file appears for any case.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));
  }
}

}  // namespace
}  // namespace quillbind
