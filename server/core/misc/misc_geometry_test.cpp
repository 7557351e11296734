/*
 * Checks both geometry functions against tables of cells, with the error sink capturing any error
 * line so a test can see whether one was logged.
 */
#include "core/misc/misc_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_guard.h"

namespace {

std::vector<std::string> g_lines;
void Capture(const std::string& line) { g_lines.push_back(line); }

class MiscGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    SetErrorSink(&Capture);
  }
  void TearDown() override { SetErrorSink(nullptr); }
};

TEST_F(MiscGeometryTest, DistanceIsTheLargerAxisDistance) {
  const struct {
    std::int16_t x1, y1, x2, y2, dist;
  } cases[] = {{10, 10, 13, 11, 3}, {5, 5, 6, 6, 1}, {7, 7, 7, 7, 0}, {-3, 0, 3, 0, 6}, {0, 9, 0, 2, 7}};
  for (const auto& c : cases) EXPECT_EQ(modMisc_Dist(c.x1, c.y1, c.x2, c.y2), c.dist) << c.x1 << "," << c.y1;
  EXPECT_TRUE(g_lines.empty());
}

// The difference of 60000 does not fit 16 bits, so the guard logs its fixed line and answers 0.
TEST_F(MiscGeometryTest, DistanceBeyondSixteenBitsLogsAndAnswersZero) {
  EXPECT_EQ(modMisc_Dist(-30000, 0, 30000, 0), 0);
  EXPECT_EQ(g_lines, std::vector<std::string>{"Error_modMisc_Dist"});
}

TEST_F(MiscGeometryTest, AnglesCountCounterClockwiseWithYDownward) {
  const struct {
    std::int16_t x2, y2, angle;
  } cases[] = {
      {11, 9, 45},  {11, 10, 360}, {10, 5, 0},   {10, 10, 0}, {9, 9, 135},
      {9, 11, 225}, {11, 11, 315}, {9, 10, 180}, {12, 9, 27},  // atan(-0.5) is -26.57 degrees
  };
  // Every case starts at (10,10); (10,5) and (10,10) share its x, so both give 0, including the
  // one straight up.
  for (const auto& c : cases) EXPECT_EQ(modMisc_Get_Angle(10, 10, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
}

}  // namespace
