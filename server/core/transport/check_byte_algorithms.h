// What both ends of a connection compute alike: the generator that turns a
// connection's seed into its two rows of check bytes, and the checksum byte
// that closes every framed message. A client must hold exactly these; the
// algorithms are written out for client authors in docs/PROTOCOL.md.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Seeds are 0..kCheckByteSeedBound, so they travel as a non-negative 16-bit value.
inline constexpr std::int32_t kCheckByteSeedBound = 32767;
// Positions 0..1000 of a row.
inline constexpr int kCheckByteRowLength = 1001;
// A draw in [0, 1) times this factor, rounded half to even, is a check byte.
inline constexpr std::uint32_t kDrawToByteFactor = 255;
// Checksum: (B * multiplier + check byte + A) mod modulus.
inline constexpr std::uint32_t kChecksumMultiplier = 7;
inline constexpr std::uint32_t kChecksumModulus = 251;

// xorshift32 (shifts 13, 17, 5) started from the seed mixed with a constant,
// which also keeps the state away from 0.
class CheckByteGenerator {
 public:
  static constexpr std::uint32_t kSeedMix = 0x9E3779B9u;

  // Reset and seeded: the same seed always gives the same draws.
  explicit CheckByteGenerator(std::uint16_t seed) : state_(kSeedMix ^ seed) {}

  // The next 32-bit state; the draw is this value / 2^32.
  std::uint32_t NextState();
  double NextDraw() { return NextState() / 4294967296.0; }
  // The next draw scaled to a byte and rounded half to even, in exact integer arithmetic.
  std::uint8_t NextByte();

 private:
  std::uint32_t state_;
};

using CheckByteRow = std::array<std::uint8_t, kCheckByteRowLength>;

// For p = 0..1000 in order: the receive row's entry p gets the next byte, then
// the send row's entry p. "Receive" and "send" are the server's view.
void Build_Check_Byte_Rows(std::uint16_t seed, CheckByteRow& receive, CheckByteRow& send);

// The checksum byte of a message (or text body) and the check byte sent with it.
std::uint8_t Calc_CheckSum(std::span<const std::uint8_t> data, std::uint8_t checkByte);
