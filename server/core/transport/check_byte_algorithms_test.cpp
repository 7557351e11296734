/*
 * Pins the check-byte generator and checksum to fixed values: the states and row bytes for one
 * seed, the repeatability of draws, the agreement of the integer rounding with a floating-point
 * product, and checksum results including the empty message.
 */
#include "core/transport/check_byte_algorithms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The worked example of docs/PROTOCOL.md: a client author checks his port against it.
TEST(CheckByteGenerator, SeedOf1234GivesTheDocumentedStatesAndBytes) {
  CheckByteGenerator g(1234);
  const std::uint32_t states[] = {0x42DE9166u, 0x8EB13AFFu, 0x943F4F08u, 0xC6104D07u};
  for (std::uint32_t s : states) EXPECT_EQ(g.NextState(), s);

  CheckByteRow receive{};
  CheckByteRow send{};
  // Rows take alternate draws, so receive[0] comes from 0x42DE9166: about 0.2612 of 2^32, times
  // 255 about 66.6, rounded to 67.
  Build_Check_Byte_Rows(1234, receive, send);
  EXPECT_EQ(receive[0], 67);
  EXPECT_EQ(send[0], 142);
  EXPECT_EQ(receive[1], 148);
  EXPECT_EQ(send[1], 197);
  EXPECT_EQ(receive[2], 57);
  EXPECT_EQ(send[2], 122);
}

TEST(CheckByteGenerator, ResetAndSeedRepeatsTheDraws) {
  CheckByteGenerator a(7);
  CheckByteGenerator b(7);
  CheckByteGenerator other(8);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double da = a.NextDraw();
    EXPECT_EQ(da, b.NextDraw());
    EXPECT_GE(da, 0.0);
    EXPECT_LT(da, 1.0);
    differs = differs || da != other.NextDraw();
  }
  EXPECT_TRUE(differs);
}

TEST(CheckByteGenerator, ByteIsTheDrawTimes255RoundedHalfToEven) {
  // The byte agrees with the floating-point product wherever that product is not a tie.
  for (std::uint16_t seed : {0, 1, 32767}) {
    CheckByteGenerator bytes(seed);
    CheckByteGenerator draws(seed);
    // With the default rounding mode, std::nearbyint rounds half to even. 2002 draws are as many
    // as Build_Check_Byte_Rows takes for one seed.
    for (int i = 0; i < 2002; ++i) {
      const double scaled = draws.NextDraw() * kDrawToByteFactor;
      EXPECT_EQ(bytes.NextByte(), static_cast<int>(std::nearbyint(scaled))) << seed << " draw " << i;
    }
  }
}

TEST(CalcCheckSum, UsesTheLeadingDigitOfEachByteAlternatingBetweenTheSums) {
  // 7 and 255 stand at even positions (A = 55 + 50), 70 and 0 at odd ones (B = 55 + 48).
  const std::vector<std::uint8_t> data = {7, 70, 255, 0};
  const std::uint32_t a = 55 + 50;
  const std::uint32_t b = 55 + 48;
  for (std::uint8_t check : {0, 200, 255}) {
    EXPECT_EQ(Calc_CheckSum(data, check), (b * kChecksumMultiplier + check + a) % kChecksumModulus);
  }
  EXPECT_EQ(Calc_CheckSum(data, 200), 22);  // (103 * 7 + 200 + 105) mod 251
}

TEST(CalcCheckSum, DocumentedExamples) {
  const std::vector<std::uint8_t> seedMessage = {73, 0xD2, 0x04};
  // A takes 73 and 4 (codes 55 and 52, so 107) and B takes 210 (code 50): 50 * 7 + 0 + 107 = 457,
  // and 457 mod 251 = 206.
  EXPECT_EQ(Calc_CheckSum(seedMessage, 0), 206);
  const std::vector<std::uint8_t> twoBytes = {28, 0};
  EXPECT_EQ(Calc_CheckSum(twoBytes, 148), 32);
}

// With no data both sums are 0, so the result is the check byte mod 251: 17 stays 17 and 251
// becomes 0.
TEST(CalcCheckSum, EmptyDataLeavesTheCheckByte) {
  EXPECT_EQ(Calc_CheckSum({}, 17), 17);
  EXPECT_EQ(Calc_CheckSum({}, 251), 0);
}

}  // namespace
