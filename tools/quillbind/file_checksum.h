// The light checksum the client's updater compares against "MASTER2.DAT".
#pragma once

#include <cstdint>
#include <string>

namespace quillbind {

// The file read as little-endian signed 32-bit words: +1 for each positive
// word, -1 for each negative one. The last read, the one that meets the end of
// the file, fills the bytes it cannot read with zeros, so the checksum is that
// of the file padded with zero bytes to a whole number of words. -1 when the
// file cannot be opened or read.
std::int32_t FileChecksum(const std::string& path);

}  // namespace quillbind
