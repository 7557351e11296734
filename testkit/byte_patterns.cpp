/*
 * Builds byte patterns for record tests and reads little-endian values back out of byte images.
 */
#include "testkit/byte_patterns.h"

std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed) {
  std::vector<std::uint8_t> bytes(n);
  // Values lie in 1..251, never 0. Neighbours differ by 37 modulo 251: with seed 0, byte 0 is 1
  // and byte 1 is 38.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(1 + (i * 37 + seed * 101) % 251);
  return bytes;
}

std::int64_t LittleAt(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i)
    v |= static_cast<std::uint64_t>(bytes[offset + static_cast<std::size_t>(i)]) << (8 * i);
  // A single byte comes back unsigned (0..255); two- and four-byte values are sign-extended, so FF
  // FF reads as -1. Any size other than 1 or 2 is taken as 32 bits.
  if (size == 1) return static_cast<std::int64_t>(v);
  if (size == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int32_t>(v);
}

std::vector<std::uint8_t> NanFreePattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  // Every byte is at most 126 (0x7E), so the top byte of any float or double never has its
  // exponent bits all set. The i/126 term shifts the pattern every 126 bytes.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(1 + (i * 37 + i / 126) % 126);
  return bytes;
}
