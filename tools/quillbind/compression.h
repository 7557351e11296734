// The ".zlib" copy of a file: its length as a 32-bit little-endian signed
// integer, then the whole file as one zlib stream from compress2. Results
// are zlib's result codes (Z_OK = 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_files.h"

namespace quillbind {

// The level the tool always compresses at: zlib's default.
inline constexpr std::int16_t kToolCompressionLevel = -1;

// The output buffer for n input bytes: n plus 1% of n plus 12, rounded to
// the nearest integer with halves to the even neighbour. It is the bound the
// client's updater sizes its own buffer by, so it must not change.
std::size_t CompressionBufferSize(std::size_t n);

// The 4-byte length header of a ".zlib" copy.
Bytes ZlibCopyHeader(std::int32_t length);

// Reads a file that is to be compressed: it must exist, be readable, not be
// empty and fit the 32-bit length header; throws ToolError otherwise.
Bytes ReadCompressionSource(const std::string& path);

class clsCompression {
 public:
  // Writes the ".zlib" copy of FilePathIn to FilePathOut. A failure of the
  // source or the output throws ToolError; when zlib fails its code is
  // returned and FilePathOut is left as it was.
  int CompressFile(const std::string& FilePathIn, const std::string& FilePathOut,
                   std::int16_t CompressionLevel) const;

  // Replaces TheData by its zlib stream; on a failure TheData is unchanged.
  int CompressByteArray(Bytes& TheData, std::int16_t CompressionLevel) const;

  // Reads a ".zlib" copy and writes the source bytes to FilePathOut. A copy
  // that is too short, damaged or inflates to another length than its header
  // says gives Z_DATA_ERROR (or zlib's own code) and FilePathOut is left as
  // it was. Failures to read or write throw ToolError.
  int DecompressFile(const std::string& FilePathIn, const std::string& FilePathOut) const;

  // Replaces TheData, a zlib stream optionally followed by other bytes, by
  // what it inflates to, which must be OriginalSize bytes; on a failure
  // TheData is unchanged.
  int DecompressByteArray(Bytes& TheData, std::int32_t OriginalSize) const;
};

}  // namespace quillbind
