/*
 * Tests the full map window on a small world from the WorldTest fixture. It checks the picture and
 * window sizes and the sampling step for several map sizes, and the two bitmaps one showing
 * writes. It also checks the colour each kind of cell gets on the surface and underground. Saved
 * reads the written BMP files back byte by byte, so the tests check the files on disk as well as
 * the picture in memory.
 */
#include "console/full_map_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/canvas.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

using platform::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSand{225, 175, 125};

class FullMapWindowTest : public WorldTest {
 protected:
  // A fresh window as the console shows it: loaded, the level set, activated once.
  FullMapWindow& Show(bool under = false) {
    // A new window each time, as the console does; flgUnder has to be set after Form_Load and
    // before activation, because activation is what draws.
    window = FullMapWindow();
    window.Form_Load();
    window.flgUnder = under ? -1 : 0;
    window.Form_Activate();
    return window;
  }
  void PutItem(int x, int y, int level, std::int16_t cls) {
    // Each call takes the next id, grows the definitions to hold it, and points both the pool
    // entry and the map cell at it.
    const std::int16_t id = static_cast<std::int16_t>(++items);
    ItemDefs.Redim(id, true);
    ItemDefs.at(id).Class = cls;
    Items.at(id).ItemID = id;
    MapItems.at(x, y, level) = id;
  }
  // The BMP's pixel (x, y) from the top, as saved.
  Rgb Saved(const std::string& name, int x, int y) {
    const std::string b = folder.Read(name);
    const int w = Dim(b, 18);
    const int h = Dim(b, 22);
    // BMP rows are padded to a multiple of 4 bytes: a width of 504 gives 1512 bytes, already
    // aligned, while 34 gives 102, rounded up to 104.
    const int row = (w * 3 + 3) / 4 * 4;
    // Pixel data follows the 54-byte header, and rows are stored bottom-up, hence h - 1 - y. Each
    // pixel is 3 bytes in blue, green, red order, which the return reverses.
    const std::size_t at = 54 + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(row) + static_cast<std::size_t>(x) * 3;
    return Rgb{static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]), static_cast<std::uint8_t>(b[at])};
  }
  static int Dim(const std::string& b, std::size_t at) {
    // Reads a little-endian 16-bit value: enough for the width at offset 18 and the height at 22
    // at these picture sizes.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
  }
  FullMapWindow window;
  int items = 0;
};

TEST_F(FullMapWindowTest, ThePictureAndTheStepFollowTheMapSize) {
  struct Case {
    int mapSize, side, step, widthTwips;
  } cases[] = {  // 1500 / 1000 rounds half to even: a step of 2
      {500, 504, 1, 7650}, {1000, 1000, 1, 15150}, {1500, 1000, 2, 22650}, {30, 34, 1, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapSize);
    Size(c.mapSize);
    // Since pixel = cell / step, water at cell step always lands on pixel 1.
    SurfaceWater.at(c.step, 0) = 1;          // the second column drawn
    SurfaceWater.at(c.mapSize - 1, 0) = 1;   // the last column but one
    const FullMapWindow& w = Show();
    EXPECT_EQ(w.picWorldMap.Width(), c.side);
    EXPECT_EQ(w.picWorldMap.Height(), c.side);
    EXPECT_EQ(w.Width, c.widthTwips);
    EXPECT_EQ(w.Height, c.widthTwips + 300);
    EXPECT_EQ(Saved("fullworld.bmp", 1, 0), kBlue);
    EXPECT_EQ(Saved("fullworld.bmp", 0, 0), kSand);
    if (c.step == 1) {
      EXPECT_EQ(Saved("fullworld.bmp", c.mapSize - 1, 0), kBlue);
    } else {
      // Cell mapSize - 1 is odd: every second cell is skipped, never averaged.
      EXPECT_EQ(Saved("fullworld.bmp", (c.mapSize - 1) / c.step, 0), kSand);
    }
  }
}

TEST_F(FullMapWindowTest, OneShowingWritesThePictureThenTheGridOverIt) {
  Size(500);
  Show();
  for (const char* name : {"fullworld.bmp", "fullworldx.bmp"}) {
    const std::string b = folder.Read(name);
    ASSERT_GT(b.size(), 54u) << name;
    EXPECT_EQ(Dim(b, 18), 504) << name;
  }
  // Cell 50 lies on a grid line, so it shows ground only in fullworld.bmp, which is written before
  // the grid.
  EXPECT_EQ(Saved("fullworld.bmp", 50, 7), kSand);
  EXPECT_EQ(Saved("fullworldx.bmp", 50, 7), kWhite);
  EXPECT_EQ(Saved("fullworldx.bmp", 7, 500), kWhite);
  EXPECT_EQ(Saved("fullworldx.bmp", 49, 7), kSand);
  // The grid and the cells both end at pixel 500 (mapSize / s), so pixel 501 is never touched.
  EXPECT_EQ(Saved("fullworldx.bmp", 501, 7), kWhite) << "never drawn: the picture starts white";
  // Row 499 lies between the grid lines at 450 and 500, so its ground shows.
  EXPECT_EQ(Saved("fullworldx.bmp", 7, 499), kSand);
}

TEST_F(FullMapWindowTest, CellColoursOnTheSurfaceAndUnderground) {
  Size(100);
  SurfaceWater.at(10, 10) = 3;
  PutItem(10, 10, 0, ItemClassBridge);  // a bridge over water
  SurfaceWater.at(12, 10) = 3;
  PutItem(12, 10, 0, ItemClassWall);  // a wall in water is water
  PutItem(14, 10, 0, ItemClassWall);
  PutItem(16, 10, 0, ItemClassBridge);
  MapItems.at(18, 10, 0) = 9999999;  // past the pool: no item
  Presence_Map.at(30, 30, 0) = 101;
  struct Tile {
    int x, grass, background;
    Rgb colour;
  } tiles[] = {
      {60, 0, 0, kSand},            {62, 46, 0, {0, 175, 0}},       {64, 0, 7, {255, 200, 150}},
      {66, 50, 9, {0, 200, 0}},     {68, 0, 6, {200, 150, 100}},    {70, 60, 8, {0, 150, 0}},
      {72, 0, 307, {230, 230, 230}}, {74, 0, 346, {200, 200, 200}}, {76, 0, 400, {125, 125, 125}},
      {78, 0, 367, {150, 150, 150}}, {80, 0, 366, {100, 100, 100}}, {82, 0, -13, kSand},
  };
  for (const Tile& t : tiles) {
    Grass_Map.at(t.x, 10, 0) = static_cast<std::uint8_t>(t.grass);
    Background_Map.at(t.x, 10, 0) = static_cast<std::int16_t>(t.background);
  }
  const platform::Canvas& pic = Show().picWorldMap;
  EXPECT_EQ(pic.Pixel(10, 10), (Rgb{170, 130, 80}));
  EXPECT_EQ(pic.Pixel(12, 10), kBlue);
  EXPECT_EQ(pic.Pixel(14, 10), (Rgb{250, 250, 250}));
  EXPECT_EQ(pic.Pixel(16, 10), (Rgb{170, 130, 80}));
  EXPECT_EQ(pic.Pixel(18, 10), kSand);
  for (const Tile& t : tiles) EXPECT_EQ(pic.Pixel(t.x, 10), t.colour) << t.x;
  // The cross is black whoever stands there; the cells after the centre cover its lower and right arms.
  EXPECT_EQ(pic.Pixel(30, 30), kBlack);
  EXPECT_EQ(pic.Pixel(30, 29), kBlack);
  EXPECT_EQ(pic.Pixel(29, 30), kBlack);
  EXPECT_EQ(pic.Pixel(30, 31), kSand);

  // Underground: no water; crosses, walls and tiles from level 1.
  Presence_Map.at(20, 20, 1) = 5;
  PutItem(24, 20, 1, ItemClassWall);
  Background_Map.at(26, 20, 1) = 400;
  const platform::Canvas& under = Show(true).picWorldMap;
  // Water is drawn only on level 0, so the surface water at 12,10 and the level-0 wall at 14,10
  // both show as ground here.
  EXPECT_EQ(under.Pixel(12, 10), kSand);
  EXPECT_EQ(under.Pixel(14, 10), kSand);
  EXPECT_EQ(under.Pixel(20, 19), kBlack);
  // The level-0 presence at 30,30 is not drawn underground.
  EXPECT_EQ(under.Pixel(30, 29), kSand);
  EXPECT_EQ(under.Pixel(24, 20), (Rgb{250, 250, 250}));
  EXPECT_EQ(under.Pixel(26, 20), (Rgb{125, 125, 125}));
  EXPECT_EQ(Saved("fullworld.bmp", 24, 20), (Rgb{250, 250, 250})) << "the files hold the level drawn last";
}

}  // namespace
