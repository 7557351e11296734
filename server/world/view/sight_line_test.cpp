/*
 * Checks the cell order and end marks that Walk_Sight_Line yields for fixed lines. It then checks
 * the open or blocked answer of modMisc_Open_Sight_Line on a 50-cell map rebuilt for each case,
 * with guarded error lines collected by a captured sink.
 */
#include "world/view/sight_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "world/world_maps.h"

namespace {

// Writes each visited cell as x,y, adds * for BesideEnd, and separates cells with spaces; an empty
// string means no cell lies between the ends.
std::string Walk(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  std::string cells;
  Walk_Sight_Line(x1, y1, x2, y2, [&](const SightCell& c) {
    if (!cells.empty()) cells += ' ';
    cells += std::to_string(c.X) + "," + std::to_string(c.Y) + (c.BesideEnd ? "*" : "");
    return true;
  });
  return cells;
}

TEST(SightLineWalk, CellsBetweenTheEndsWithThoseBesideAnEndMarked) {
  const struct {
    std::int16_t x1, y1, x2, y2;
    const char* cells;
  } cases[] = {
      {5, 5, 5, 9, "5,6 5,7 5,8*"},  // straight: only the cell next to the second point is marked
      {5, 9, 5, 5, "5,6* 5,7 5,8"},
      {2, 3, 6, 3, "3,3 4,3 5,3*"},
      {10, 10, 13, 11, "11,10* 12,11*"},
      {10, 12, 13, 10, "11,11* 12,11*"},              // falling slope walks down from the larger y
      {0, 0, 8, 4, "1,0* 2,1 3,2 4,2 5,2 6,3 7,4*"},  // 0.5, 1.5, 2.5, 3.5 round to the even neighbour
      {5, 5, 6, 9, "5,6* 5,7 6,8*"},                  // steep: 2 / 4 = 0.5 rounds to 0
      {0, 0, 3, 3, "1,1* 2,2*"},
      {4, 4, 5, 5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Walk(c.x1, c.y1, c.x2, c.y2), c.cells) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

std::vector<std::string> g_lines;
void Capture(const std::string& line) { g_lines.push_back(line); }

class SightLineTest : public ::testing::Test {
 protected:
  // The maps are resized only after MAPSIZE is set, and the sink collects every guarded error
  // line.
  void SetUp() override {
    Settings_Init();
    Settings.MAPSIZE = 50;
    modWorld_Redim_Maps();
    g_lines.clear();
    SetErrorSink(&Capture);
  }
  void TearDown() override { SetErrorSink(nullptr); }
  // Any presence mark of 1 or more blocks a cell.
  static void Stand(int x, int y, int level) { Presence_Map.at(x, y, level) = 1; }
  // Only level 1 is dug, because level 0 needs no digging to be open.
  static void Dig(int x, int y) { Grass_Map.at(x, y, 1) = 1; }
};

TEST_F(SightLineTest, WhatOpensAndWhatBlocks) {
  const struct {
    const char* name;
    std::function<void()> setup;
    std::int16_t x1, y1, l1, x2, y2, l2;
    std::int16_t open;
  } cases[] = {
      {"empty surface", [] {}, 5, 5, 0, 5, 9, 0, -1},
      {"someone between", [] { Stand(5, 7, 0); }, 5, 5, 0, 5, 9, 0, 0},
      {"someone on each end", [] { Stand(5, 5, 0), Stand(5, 9, 0); }, 5, 5, 0, 5, 9, 0, -1},
      {"someone beside the line", [] { Stand(6, 7, 0); }, 5, 5, 0, 5, 9, 0, -1},
      {"different levels", [] { Stand(5, 7, 0); }, 5, 5, 0, 5, 9, 1, -1},
      {"neighbours", [] {}, 5, 5, 1, 6, 6, 1, -1},
      {"undug underground", [] {}, 5, 5, 1, 5, 9, 1, 0},
      {"dug underground", [] { Dig(5, 6), Dig(5, 7), Dig(5, 8); }, 5, 5, 1, 5, 9, 1, -1},
      {"one undug cell", [] { Dig(5, 6), Dig(5, 8); }, 5, 5, 1, 5, 9, 1, 0},
      {"someone on the other level", [] { Stand(5, 7, 1); }, 5, 5, 0, 5, 9, 0, -1},
  };
  for (const auto& c : cases) {
    // Calling SetUp again gives each case fresh maps and an empty log.
    SetUp();
    c.setup();
    std::int16_t bonus = 0;
    EXPECT_EQ(modMisc_Open_Sight_Line(c.x1, c.y1, c.l1, c.x2, c.y2, c.l2, bonus), c.open) << c.name;
    // No profile-bonus item lies on these maps, so the bonus stays at the 0 it was passed.
    EXPECT_EQ(bonus, 0) << c.name;
    EXPECT_TRUE(g_lines.empty()) << c.name;
  }
}

TEST_F(SightLineTest, AFailureAnswersBlockedAndTheBonusIsNeverCleared) {
  std::int16_t bonus = -1;
  // The line from x 45 to x 58 leaves the 50-cell map. The bonus passed in as -1 must survive both
  // this failure and the open line after it.
  EXPECT_EQ(modMisc_Open_Sight_Line(45, 45, 0, 58, 45, 0, bonus), 0) << "the line leaves the map";
  // The item test of the first cell off the map answers closed with its own line.
  EXPECT_EQ(g_lines, std::vector<std::string>{"Error_modItem_Open_Sight : Subscript out of range"});
  EXPECT_EQ(modMisc_Open_Sight_Line(5, 5, 0, 9, 5, 0, bonus), -1);
  EXPECT_EQ(bonus, -1);
}

}  // namespace
