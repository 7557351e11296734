// Byte patterns for the tests of stored records: every byte differs from its
// neighbours and none is zero, so a field read from the wrong offset, a byte
// dropped or a reserved byte not carried shows at once.
#pragma once

#include <cstddef>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <span>
#include <vector>

#include "base/byte_image.h"

// n pattern bytes; seed varies the pattern between records.
std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed = 0);
// n bytes of 1..126 only: no float or double read from them is a NaN or an
// infinity, so every field survives a trip through memory exactly.
std::vector<std::uint8_t> NanFreePattern(std::size_t n);

// The little-endian bytes of a number as a record stores it.
template <class T>
std::vector<std::uint8_t> LittleBytes(T v) {
  using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  const U u = std::bit_cast<U>(v);
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  return out;
}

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
