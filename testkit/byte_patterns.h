// Byte patterns for the tests of stored records: every byte differs from its
// neighbours and none is zero, so a field read from the wrong offset, a byte
// dropped or a reserved byte not carried shows at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/byte_image.h"

// n pattern bytes; seed varies the pattern between records.
std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed = 0);
// The little-endian signed value of size 1, 2 or 4 bytes at offset.
std::int64_t LittleAt(std::span<const std::uint8_t> bytes, std::size_t offset, int size);

// A record filled from pattern bytes through its own reader, so every field and
// every reserved byte holds something other than zero.
template <class R, class Read>
R PatternRecord(std::size_t size, Read read, unsigned seed = 0) {
  const std::vector<std::uint8_t> bytes = Pattern(size, seed);
  ByteReader in(bytes);
  R record;
  read(in, record);
  return record;
}
