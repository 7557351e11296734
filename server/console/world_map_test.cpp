/*
 * Tests the world map pass on a small world that the fixture builds. Each test sizes the world,
 * fills map layers, selects a display mode by its option box's name and paints. It then reads
 * pixels from the panel canvas or from the world.bmp and worldx.bmp files that the pass saved.
 * SetUp and TearDown reset the console, the panel and the faction table, so no mode, pixel or
 * faction carries over from one test to the next. Bmp decodes just enough of a saved file to
 * compare its pixels with expected colours.
 */
#include "console/world_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/factions.h"
#include "platform/console_model.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

using platform::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};

class WorldMapTest : public WorldTest {
 protected:
  // The faction table is emptied here, so only
  // FactionModeColoursTheParcelsAndDrawsTheGridEvery20Cells sees factions, and only the ones it
  // sets up.
  void SetUp() override {
    WorldTest::SetUp();
    platform::Console_Init();
    WorldMap_Init();
    Factions.Redim(0, false);
  }
  void TearDown() override {
    Factions.Redim(0, false);
    platform::Console_Init();
    WorldMap_Init();
    WorldTest::TearDown();
  }
  static void Mode(const char* name) { platform::Console().SelectOption(name); }
  static Rgb Pixel(int x, int y) { return picWorldMap().Pixel(x, y); }

  // A BMP file's width, height and the pixel at (x, y).
  struct Bmp {
    std::string bytes;
    // Reads a little-endian 32-bit header field, as BMP stores them; bytes.at raises on a short
    // file, so a truncated picture fails the test instead of reading past the end.
    int U32(std::size_t at) const {
      return static_cast<int>(static_cast<std::uint8_t>(bytes.at(at)) | static_cast<std::uint8_t>(bytes.at(at + 1)) << 8 |
                              static_cast<std::uint8_t>(bytes.at(at + 2)) << 16 |
                              static_cast<std::uint8_t>(bytes.at(at + 3)) << 24);
    }
    // The BMP header keeps the width at byte 18, the height at byte 22 and the pixel data offset
    // at byte 10.
    int Width() const { return U32(18); }
    int Height() const { return U32(22); }
    Rgb At(int x, int y) const {
      // Each row is padded to a multiple of 4 bytes: 204 pixels take 612 bytes, already a
      // multiple, so (612 + 3) / 4 * 4 stays 612.
      const std::size_t row = (static_cast<std::size_t>(Width()) * 3 + 3) / 4 * 4;
      // Rows are stored bottom-up, so picture row y sits Height() - 1 - y rows after the pixel
      // data offset.
      const std::size_t at = static_cast<std::size_t>(U32(10)) + static_cast<std::size_t>(Height() - 1 - y) * row +
                             static_cast<std::size_t>(x) * 3;
      // Each pixel is stored as blue, green, red, so the bytes are read in reverse into Rgb.
      return Rgb{static_cast<std::uint8_t>(bytes.at(at + 2)), static_cast<std::uint8_t>(bytes.at(at + 1)),
                 static_cast<std::uint8_t>(bytes.at(at))};
    }
  };
  Bmp Picture(const char* name) const { return Bmp{folder.Read(name)}; }
};

// The step is MAPSIZE / 200, rounded half to even and at least 1: 1000 gives 5, 500 (2.5) gives 2,
// 700 (3.5) gives 4 and 40 (0.2) gives 1. Cell (3 * step, 2 * step) therefore lands on pixel (3,
// 2).
TEST_F(WorldMapTest, TheStepSamplesOneCellPerPixel) {
  struct Case {
    int mapSize, step;
  } cases[] = {{1000, 5}, {500, 2}, {700, 4}, {40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapSize);
    Size(c.mapSize);
    WorldMap_Init();
    Mode("optMapDisplayElevation");
    Elevation_Map.at(3 * c.step, 2 * c.step) = 110;
    Elevation_Map.at(3 * c.step + 1, 2 * c.step + 1) = 126;  // between samples: never shown
    picWorldMap_Paint();
    // Elevation 110 shows as grey 175; the cells around it have elevation 0 and show black.
    EXPECT_EQ(Pixel(3, 2), (Rgb{175, 175, 175}));
    EXPECT_EQ(Pixel(3, 3), kBlack);
    EXPECT_EQ(Pixel(4, 2), kBlack);
    // Past MAPSIZE / step the panel keeps its white start.
    const int last = c.mapSize / c.step;
    // With 1000 cells at step 5, last is 200, so pixel 201 is checked for white. With 500 at step
    // 2, last is 250, and both checks fall outside the 204-pixel panel.
    if (last + 1 < kWorldMapPixels) {
      EXPECT_EQ(Pixel(last + 1, 1), kWhite);
    }
    if (last - 1 < kWorldMapPixels) {
      EXPECT_EQ(Pixel(last - 1, 1), kBlack);
    }
  }
}

TEST_F(WorldMapTest, NormalModeColours) {
  Size(40);
  ItemDefs.Redim(2, false);
  ItemDefs.at(1).Class = ItemClassWall;
  // Slot x + 1 gives each item its own pool record, so two items never share one.
  auto put_item = [](std::int16_t id, int x, int y) {
    const int slot = x + 1;
    Items.at(slot).ItemID = id;
    MapItems.at(x, y, 0) = slot;
  };
  SurfaceWater.at(1, 1) = 3;
  Presence_Map.at(1, 1, 0) = 5;  // a character in water
  Presence_Map.at(5, 5, 0) = 2;
  put_item(1, 10, 2);
  // Item definition 2 has no class set, so the cell shows its ground colour.
  put_item(2, 11, 2);  // not a wall
  struct Cell {
    int x, grass, background;
    Rgb colour;
  } cells[] = {
      {12, 46, 0, {0, 175, 0}},         {13, 0, 7, {255, 200, 150}},     {14, 50, 27, {0, 200, 0}},
      {15, 0, 307, {230, 230, 230}},    {16, 0, 347, {250, 250, 250}},   {17, 0, 6, {200, 150, 100}},
      {18, 46, 26, {0, 150, 0}},        {19, 0, 306, {150, 150, 150}},   {20, 0, 346, {200, 200, 200}},
      {21, 0, 5, {225, 175, 125}},      {22, 0, -13, {225, 175, 125}},   {23, 45, 19, {255, 200, 150}},
  };
  for (const Cell& c : cells) {
    Grass_Map.at(c.x, 2, 0) = static_cast<std::uint8_t>(c.grass);
    Background_Map.at(c.x, 2, 0) = static_cast<std::int16_t>(c.background);
  }
  // Set to a nonzero value, so the test can show that the pass clears it.
  Zoomed = -1;
  picWorldMap_Paint();
  EXPECT_EQ(Zoomed, 0);
  // Surface water at (1, 1) turns the pixel blue even though a character stands there.
  EXPECT_EQ(Pixel(1, 1), kBlue);
  EXPECT_EQ(Pixel(10, 2), (Rgb{250, 250, 250}));
  EXPECT_EQ(Pixel(11, 2), (Rgb{225, 175, 125}));
  for (const Cell& c : cells) EXPECT_EQ(Pixel(c.x, 2), c.colour) << c.x;
  // The cross: what later cells draw covers its lower and right arms.
  EXPECT_EQ(Pixel(5, 5), kBlack);
  EXPECT_EQ(Pixel(5, 4), kBlack);
  EXPECT_EQ(Pixel(4, 5), kBlack);
  EXPECT_EQ(Pixel(5, 6), (Rgb{225, 175, 125}));
  EXPECT_EQ(Pixel(6, 5), (Rgb{225, 175, 125}));
}

// Elevation grey is (e - 75) * 5, held to 0..255: 100 gives 125, 126 gives 255 and 74 gives 0. A
// terrain pixel takes the last three numbers of its TERRAIN= line.
TEST_F(WorldMapTest, ElevationAndTerrainColours) {
  Size(40);
  Settings.TerrainTypes[1] = TerrainType{"GRASSLAND", 5, 70, 5, 60, 160, 60};
  struct Case {
    int elevation;
    std::uint8_t grey;
  } elevations[] = {{100, 125}, {110, 175}, {126, 255}, {200, 255}, {80, 25}, {75, 0}, {74, 0}};
  for (int i = 0; i < static_cast<int>(std::size(elevations)); ++i)
    Elevation_Map.at(i, 0) = static_cast<std::uint8_t>(elevations[i].elevation);
  Terrain_Map.at(0, 3) = 1;
  Terrain_Map.at(1, 3) = 1;
  SurfaceWater.at(1, 3) = 1;
  Terrain_Map.at(2, 3) = 5;  // no TERRAIN= line
  Mode("optMapDisplayElevation");
  picWorldMap_Paint();
  for (int i = 0; i < static_cast<int>(std::size(elevations)); ++i) {
    const std::uint8_t v = elevations[i].grey;
    EXPECT_EQ(Pixel(i, 0), (Rgb{v, v, v})) << elevations[i].elevation;
  }
  Mode("optMapDisplayTerrain");
  picWorldMap_Paint();
  EXPECT_EQ(Pixel(0, 3), (Rgb{60, 160, 60}));
  // Surface water covers the terrain colour.
  EXPECT_EQ(Pixel(1, 3), kBlue);
  EXPECT_EQ(Pixel(2, 3), kBlack);
  // Terrain 0 has no colour line either, so it stays black.
  EXPECT_EQ(Pixel(3, 3), kBlack);
}

TEST_F(WorldMapTest, SimulationLayerColours) {
  // The second argument turns the simulation on, which the water and rain modes need in order to
  // draw.
  Size(200, true);
  SurfaceWater.at(0, 0) = 9;
  SurfaceWater.at(1, 0) = 17;
  SurfaceWater.at(2, 0) = 1;
  GroundWater_Map.at(0, 0) = 77;
  // Sector of a cell: x / 20 rounded, a half to even (30 -> 2, 50 -> 2, 70 -> 4).
  AirWater_Map.at(1, 0) = 6000;
  AirWater_Map.at(2, 0) = 8000;
  AirWater_Map.at(4, 0) = 12000;
  AirWater_Map.at(5, 0) = 3000;
  AirWater_Map.at(9, 0) = 8000;  // the last sector; cells from 190 on round past it
  AirRain_Map.at(6, 0) = 1;
  struct Case {
    const char* mode;
    int x;
    Rgb colour;
  } cases[] = {
      {"optMapDisplaySurfaceWater", 0, {15, 15, 255}}, {"optMapDisplaySurfaceWater", 1, kWhite},
      {"optMapDisplaySurfaceWater", 2, {0, 0, 30}},    {"optMapDisplayGroundWater", 0, {0, 0, 77}},
      {"optMapDisplayAirWater", 30, {0, 0, 255}},      {"optMapDisplayAirWater", 50, {0, 0, 255}},
      {"optMapDisplayAirWater", 70, {127, 127, 255}},  {"optMapDisplayAirWater", 200, {0, 0, 255}},
      {"optMapDisplayRain", 20, {0, 0, 128}},          {"optMapDisplayRain", 30, {0, 0, 255}},
      {"optMapDisplayRain", 80, kWhite},               {"optMapDisplayRain", 100, kBlack},
      {"optMapDisplayRain", 120, {200, 0, 0}},         {"optMapDisplayRain", 195, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.x));
    Mode(c.mode);
    picWorldMap_Paint();
    // The saved picture, before the grid covers the columns at 50, 100, ...
    EXPECT_EQ(Picture("world.bmp").At(c.x, 0), c.colour);
  }
}

// Without the simulation these modes draw no cells. Pixel (10, 10) keeps the elevation pass's
// black, the grid at column 50 is drawn again, and world.bmp is still written; it is removed
// before each pass to prove that.
TEST_F(WorldMapTest, WithoutSimulationTheSimulationModesKeepTheOldPictureUnderAFreshGrid) {
  Size(200);
  Mode("optMapDisplayElevation");
  picWorldMap_Paint();
  ASSERT_EQ(Pixel(10, 10), kBlack);
  for (const char* mode : {"optMapDisplayAirWater", "optMapDisplayGroundWater", "optMapDisplaySurfaceWater",
                           "optMapDisplayRain"}) {
    SCOPED_TRACE(mode);
    Mode(mode);
    // Removed so the Exists check below can only pass if this pass wrote the file.
    std::filesystem::remove(folder.File("world.bmp"));
    picWorldMap_Paint();
    EXPECT_EQ(Pixel(10, 10), kBlack);
    EXPECT_EQ(Pixel(50, 10), kWhite);
    EXPECT_TRUE(folder.Exists("world.bmp"));
  }
}

// At 200 cells the step is 1, and one land parcel covers 20 pixels: parcel (1, 1) spans pixels
// 20..39. Pixel (25, 25) is faction 1's parcel, (45, 25) is faction 2's and (65, 25) is the parcel
// of the missing faction 9.
TEST_F(WorldMapTest, FactionModeColoursTheParcelsAndDrawsTheGridEvery20Cells) {
  Size(200);
  Factions.Redim(2, false);
  Land_Owner_Map.at(1, 1).FactionID = 1;
  Land_Owner_Map.at(2, 1).FactionID = 2;
  Land_Owner_Map.at(3, 1).FactionID = 9;  // no such faction: left as it was
  Factions.at(1).ColorRed = 10;
  Factions.at(1).ColorGreen = 20;
  Factions.at(1).ColorBlue = 30;
  Mode("optMapDisplayFaction");
  picWorldMap_Paint();
  EXPECT_EQ(Pixel(5, 5), kBlack) << "unclaimed";
  EXPECT_EQ(Pixel(65, 25), kWhite) << "never drawn";
  EXPECT_EQ(Pixel(25, 25), (Rgb{10, 20, 30}));
  // The second faction had no colour: it was given one.
  EXPECT_EQ(Pixel(45, 25), (Rgb{0, 200, 0}));
  const Bmp plain = Picture("world.bmp");
  const Bmp grid = Picture("worldx.bmp");
  // Parcel (1, 0) is unclaimed, so world.bmp has black at column 20, where worldx.bmp has the
  // white grid line.
  EXPECT_EQ(plain.At(20, 7), kBlack);
  EXPECT_EQ(grid.At(20, 7), kWhite);
  EXPECT_EQ(grid.At(7, 40), kWhite);

  Mode("optMapDisplayNormal");
  picWorldMap_Paint();
  // In Normal mode the grid lines are 50 cells apart, so column 40 shows ground while column 50 is
  // grid.
  EXPECT_EQ(Picture("worldx.bmp").At(40, 7), (Rgb{225, 175, 125}));
  EXPECT_EQ(Picture("worldx.bmp").At(50, 7), kWhite);
}

TEST_F(WorldMapTest, BothPicturesAre204SquareAndDifferOnlyByTheGrid) {
  Size(500);
  for (int x = 0; x <= 500; ++x)
    for (int y = 0; y <= 500; ++y) Elevation_Map.at(x, y) = static_cast<std::uint8_t>(100 + (x + y) % 20);
  Mode("optMapDisplayElevation");
  picWorldMap_Paint();
  const Bmp plain = Picture("world.bmp");
  const Bmp grid = Picture("worldx.bmp");
  ASSERT_EQ(plain.Width(), 204);
  ASSERT_EQ(plain.Height(), 204);
  ASSERT_EQ(grid.Width(), 204);
  ASSERT_EQ(grid.Height(), 204);
  // Cell (10, 0) at step 2: elevation 110.
  EXPECT_EQ(plain.At(5, 0), (Rgb{175, 175, 175}));
  for (int x = 0; x < 204; ++x) {
    for (int y = 0; y < 204; ++y) {
      const bool onGrid = (x > 0 && x % 25 == 0) || (y > 0 && y % 25 == 0);
      if (onGrid) EXPECT_EQ(grid.At(x, y), kWhite) << x << "," << y;
      else if (!(plain.At(x, y) == grid.At(x, y))) ADD_FAILURE() << "off the grid at " << x << "," << y;
    }
  }
}

}  // namespace
