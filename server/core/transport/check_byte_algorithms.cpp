#include "core/transport/check_byte_algorithms.h"

std::uint32_t CheckByteGenerator::NextState() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

std::uint8_t CheckByteGenerator::NextByte() {
  // draw * 255 = state * 255 / 2^32: quotient and remainder decide the rounding.
  const std::uint64_t scaled = static_cast<std::uint64_t>(NextState()) * kDrawToByteFactor;
  std::uint64_t q = scaled >> 32;
  const std::uint64_t r = scaled & 0xFFFFFFFFu;
  constexpr std::uint64_t kHalf = 0x80000000u;
  if (r > kHalf || (r == kHalf && (q & 1) != 0)) ++q;
  return static_cast<std::uint8_t>(q);
}

void Build_Check_Byte_Rows(std::uint16_t seed, CheckByteRow& receive, CheckByteRow& send) {
  CheckByteGenerator g(seed);
  for (int p = 0; p < kCheckByteRowLength; ++p) {
    receive[static_cast<std::size_t>(p)] = g.NextByte();
    send[static_cast<std::size_t>(p)] = g.NextByte();
  }
}

namespace {

// The character code of the first decimal digit of each byte value, looked up
// because every byte of every message in both directions passes through here.
// (32-bit entries: a vectorised loop then gathers whole words, which is fast.)
constexpr std::array<std::uint32_t, 256> kLeadingDigitCode = [] {
  std::array<std::uint32_t, 256> codes{};
  for (std::uint32_t v = 0; v < 256; ++v) {
    const std::uint32_t lead = v >= 100 ? v / 100 : v >= 10 ? v / 10 : v;
    codes[v] = 48 + lead;
  }
  return codes;
}();

}  // namespace

std::uint8_t Calc_CheckSum(std::span<const std::uint8_t> data, std::uint8_t checkByte) {
  // The longest message (20,809 bytes) keeps both sums far below 2^31.
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  const std::size_t pairs = data.size() / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    a += kLeadingDigitCode[data[2 * i]];
    b += kLeadingDigitCode[data[2 * i + 1]];
  }
  if (data.size() % 2 != 0) a += kLeadingDigitCode[data.back()];
  return static_cast<std::uint8_t>((b * kChecksumMultiplier + checkByte + a) % kChecksumModulus);
}
