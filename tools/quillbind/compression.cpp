/*
 * Builds and reads the ".zlib" copies: a 4-byte little-endian length followed by one compress2
 * stream. CompressFile reads the source through ReadCompressionSource, takes the header from the
 * uncompressed length, compresses in memory and writes header and stream in one ReplaceFile call.
 * DecompressFile strips the header, inflates and checks the result against the header's length.
 * Both byte-array methods size their output with CompressionBufferSize and leave their input
 * untouched when zlib fails.
 */
#include "compression.h"

#include <zlib.h>

#include <cmath>
#include <limits>

#include "tool_error.h"

namespace quillbind {

std::size_t CompressionBufferSize(std::size_t n) {
  // Example: n = 50 gives 62.5, which nearbyint rounds to 62; n = 150 gives 163.5, rounded to 164.
  const double size = static_cast<double>(n) + static_cast<double>(n) * 0.01 + 12.0;
  return static_cast<std::size_t>(std::nearbyint(size));  // the default mode rounds halves to even
}

Bytes ZlibCopyHeader(std::int32_t length) {
  // The unsigned cast makes the shifts well defined for a negative length; bytes go out lowest
  // first, so 10 becomes 0A 00 00 00.
  const auto u = static_cast<std::uint32_t>(length);
  return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

Bytes ReadCompressionSource(const std::string& path) {
  Bytes data = ReadWholeFile(path);
  // An empty file has no stream the updater could inflate to anything useful.
  if (data.empty()) throw ToolError(ErrorNumber::None, "File is empty: " + path);
  // The header is a signed 32-bit length, so 2147483647 bytes is the largest source accepted.
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw ToolError(ErrorNumber::Overflow,
                    std::string(ErrorText(ErrorNumber::Overflow)) + ": " + path +
                        " is larger than 2147483647 bytes");
  }
  return data;
}

int clsCompression::CompressByteArray(Bytes& TheData, std::int16_t CompressionLevel) const {
  const std::size_t size = CompressionBufferSize(TheData.size());
  Bytes buffer(size + 1);
  uLongf length = size;
  // compress2 returns Z_STREAM_ERROR for a level outside zlib's range, as the tests' 10 and 42
  // show.
  const int rc = compress2(buffer.data(), &length, TheData.data(), TheData.size(),
                           CompressionLevel);
  // What zlib leaves in the buffer after a failure is no stream; keep the input.
  if (rc != Z_OK) return rc;
  // On success length holds the stream's size; the resize drops the unused end of the buffer.
  buffer.resize(length);
  TheData = std::move(buffer);
  return rc;
}

int clsCompression::DecompressByteArray(Bytes& TheData, std::int32_t OriginalSize) const {
  // A header with its top bit set reads as negative and cannot be a size, so it is refused before
  // anything is allocated.
  if (OriginalSize < 0) return Z_DATA_ERROR;
  const std::size_t size = CompressionBufferSize(static_cast<std::size_t>(OriginalSize));
  Bytes buffer(size + 1);
  uLongf length = size;
  int rc = uncompress(buffer.data(), &length, TheData.data(), TheData.size());
  // A stream that inflates to fewer bytes than expected still returns Z_OK, so the length is
  // compared here; one that inflates to more overflows the buffer and zlib reports it.
  if (rc == Z_OK && length != static_cast<uLongf>(OriginalSize)) rc = Z_DATA_ERROR;
  if (rc != Z_OK) return rc;
  buffer.resize(length);
  TheData = std::move(buffer);
  return rc;
}

int clsCompression::CompressFile(const std::string& FilePathIn, const std::string& FilePathOut,
                                 std::int16_t CompressionLevel) const {
  Bytes data = ReadCompressionSource(FilePathIn);
  // The header is taken before compressing, because CompressByteArray replaces data by the stream.
  const Bytes header = ZlibCopyHeader(static_cast<std::int32_t>(data.size()));
  const int rc = CompressByteArray(data, CompressionLevel);
  if (rc != Z_OK) return rc;
  // Written only after zlib succeeded, so a zlib failure leaves FilePathOut as it was.
  ReplaceFile(FilePathOut, {header, data}, false);
  return rc;
}

int clsCompression::DecompressFile(const std::string& FilePathIn,
                                   const std::string& FilePathOut) const {
  const Bytes copy = ReadWholeFile(FilePathIn);
  // Fewer than 4 bytes cannot hold the length header.
  if (copy.size() < 4) return Z_DATA_ERROR;
  const auto length = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(copy[0]) | (static_cast<std::uint32_t>(copy[1]) << 8) |
      (static_cast<std::uint32_t>(copy[2]) << 16) | (static_cast<std::uint32_t>(copy[3]) << 24));
  // The stream followed by four zero bytes, as long as the whole copy: zlib
  // stops at the stream's end and ignores them.
  Bytes data(copy.begin() + 4, copy.end());
  // A 20-byte copy gives 16 stream bytes and then 4 zero bytes, 20 in all.
  data.resize(copy.size(), 0);
  const int rc = DecompressByteArray(data, length);
  if (rc != Z_OK) return rc;
  // Reached only after the inflated length matched the header.
  ReplaceFile(FilePathOut, {data}, false);
  return rc;
}

}  // namespace quillbind
