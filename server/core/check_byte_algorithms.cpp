#include "core/check_byte_algorithms.h"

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

// The character code of the first decimal digit of the byte's value.
std::uint32_t LeadingDigitCode(std::uint8_t v) {
  const std::uint32_t lead = v >= 100 ? v / 100u : v >= 10 ? v / 10u : v;
  return 48u + lead;
}

}  // namespace

std::uint8_t Calc_CheckSum(std::span<const std::uint8_t> data, std::uint8_t checkByte) {
  // The longest message (20,809 bytes) keeps both sums far below 2^31.
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i % 2 == 0) {
      a += LeadingDigitCode(data[i]);
    } else {
      b += LeadingDigitCode(data[i]);
    }
  }
  return static_cast<std::uint8_t>((b * kChecksumMultiplier + checkByte + a) % kChecksumModulus);
}
