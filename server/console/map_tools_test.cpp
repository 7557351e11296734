/*
 * Tests the map panel tools end to end on a small world: pointer rounding, the brush amount,
 * clicks that must change nothing, zoom centring and re-centring, zoom colours, and the terrain
 * brushes. SetUp and TearDown reset the console model, the panel and the tool state, so each test
 * starts unzoomed with no tool ticked. Most tests click without choosing a display mode, so the
 * reset must leave Normal ticked.
 */
#include "console/map_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console/world_map.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/console_model.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

using platform::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};

class MapToolsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    platform::Console_Init();
    WorldMap_Init();
    MapTools_Init();
  }
  void TearDown() override {
    platform::Console_Init();
    WorldMap_Init();
    MapTools_Init();
    WorldTest::TearDown();
  }
  static void Tool(const char* name) { platform::Console().SelectOption(name); }
  // A click acts on the last stored pointer, so the pointer is moved first.
  static void ClickAt(double x, double y) {
    picWorldMap_MouseMove(1, 0, x, y);
    picWorldMap_Click();
  }
  static Rgb Pixel(int x, int y) { return picWorldMap().Pixel(x, y); }
  // Sets a rectangle of heights, both corners included.
  static void Flat(int x1, int y1, int x2, int y2, int height) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) Elevation_Map.at(x, y) = static_cast<std::uint8_t>(height);
  }
};

TEST_F(MapToolsTest, ThePointerIsRoundedHalfToEvenAndKeptWhenItDoesNotFit) {
  struct Case {
    double x, y;
    std::int16_t mx, my;
  } cases[] = {{2.5, 3.5, 2, 4}, {-0.5, 7.49, 0, 7}, {40000, -1.6, 0, -2}, {12, -40000, 12, -2}};
  for (const Case& c : cases) {
    picWorldMap_MouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(MapMouseX, c.mx) << c.x;
    EXPECT_EQ(MapMouseY, c.my) << c.y;
  }
}

TEST_F(MapToolsTest, TheBrushAmountIsTheAnswerOrTen) {
  struct Case {
    std::optional<std::string> answer;
    std::int16_t delta;
  } cases[] = {{std::nullopt, 10}, {"", 10}, {"abc", 10}, {"7", 7}, {"2.5", 2}, {"3.5", 4},
               {"40000", 10}, {"-3", -3}, {" 12 ", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancelled)"));
    // Starting from 99 shows that every answer replaces the amount.
    MapEditDelta = 99;
    optMapRaise_Click(c.answer);
    EXPECT_EQ(MapEditDelta, c.delta);
  }
  // The four boxes are one group: choosing a brush unticks the zoom.
  Tool("optZoomIn");
  optMapLevel_Click("4");
  const auto& boxes = platform::Console().OptionBoxes;
  EXPECT_TRUE(boxes.at("optMapLevel").Value);
  EXPECT_FALSE(boxes.at("optZoomIn").Value);
  EXPECT_FALSE(boxes.at("optMapRaise").Value);
  EXPECT_EQ(MapEditDelta, 4);
}

TEST_F(MapToolsTest, AClickChangesNothingOutsideNormalModeWithoutAToolOrOffTheMap) {
  Size(200);
  // Every cell starts at height 100, so any brush change would show at the cells checked below.
  Flat(0, 0, 200, 200, 100);
  struct Case {
    const char* what;
    const char* mode;
    const char* tool;
    double x, y;
  } cases[] = {
      {"another mode", "optMapDisplayElevation", "optMapRaise", 50, 50},
      {"another mode, zoom", "optMapDisplayTerrain", "optZoomIn", 50, 50},
      {"no tool", "optMapDisplayNormal", nullptr, 50, 50},
      {"past the right edge", "optMapDisplayNormal", "optMapRaise", 201, 50},
      {"past the bottom edge, zoom", "optMapDisplayNormal", "optZoomIn", 50, 203},
      {"left of the map", "optMapDisplayNormal", "optMapLevel", -1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the boxes stops a tool carrying over from the case before.
    MapTools_Init();
    platform::Console().SelectOption(c.mode);
    if (c.tool != nullptr) Tool(c.tool);
    MapEditDelta = 5;
    ClickAt(c.x, c.y);
    EXPECT_EQ(Zoomed, 0);
    EXPECT_EQ(ZoomOriginX, 0);
    for (int x = 0; x <= 200; x += 50) EXPECT_EQ(Elevation_Map.at(x, 50), 100) << x;
    EXPECT_EQ(Elevation_Map.at(200, 50), 100);
    EXPECT_EQ(Elevation_Map.at(50, 200), 100);
    EXPECT_EQ(Elevation_Map.at(0, 50), 100);
  }
  // No case reached the zoom, which would have logged the centre.
  EXPECT_FALSE(Logged("Map Center="));
  EXPECT_FALSE(Logged("Error"));
}

TEST_F(MapToolsTest, TheZoomCentresOnTheClickAndReCentresWhileZoomed) {
  Size(1000);
  // Pointer 100, 60 on a map of 1000 is cell 500, 300, so the view spans cells 400..600 and
  // 200..400. These marks sit on its corners and one column past it.
  SurfaceWater.at(400, 200) = 1;  // the view's top-left
  SurfaceWater.at(600, 400) = 1;  // its bottom-right
  SurfaceWater.at(601, 300) = 1;  // just past it
  Tool("optZoomIn");
  ClickAt(100, 60);
  EXPECT_TRUE(Logged("Map Center= 500, 300"));
  EXPECT_EQ(Zoomed, -1);
  EXPECT_EQ(ZoomOriginX, 400);
  EXPECT_EQ(ZoomOriginY, 200);
  EXPECT_EQ(Pixel(0, 0), kBlue);
  EXPECT_EQ(Pixel(200, 200), kBlue);
  // Pixel 201 is past the 201 drawn columns and keeps the white from the clear.
  EXPECT_EQ(Pixel(201, 100), kWhite);
  EXPECT_EQ(Pixel(1, 1), (Rgb{225, 175, 125}));

  ClickAt(150, 100);  // cell 550, 300 becomes the centre
  EXPECT_TRUE(Logged("Map Center= 550, 300"));
  // Origin = 400 + 150 - 100 = 450, which brings cell 601 into the view at pixel 151.
  EXPECT_EQ(ZoomOriginX, 450);
  EXPECT_EQ(ZoomOriginY, 200);
  EXPECT_EQ(Pixel(151, 100), kBlue);  // cell 601, 300
  EXPECT_EQ(Pixel(150, 200), kBlue);  // cell 600, 400

  // A full pass ends the zoom; a click then addresses the whole map again.
  picWorldMap_Paint();
  EXPECT_EQ(Zoomed, 0);
  ClickAt(20, 20);
  // Pointer 20 on a map of 1000 is cell 100, scaled again rather than offset.
  EXPECT_TRUE(Logged("Map Center= 100, 100"));
}

TEST_F(MapToolsTest, ZoomingAtTheCornerLeavesCellsOffTheMapWhiteAndSavesTheZoom) {
  Size(200);
  SurfaceWater.at(0, 0) = 1;
  Tool("optZoomIn");
  // Pointer 0,0 on a map of 200 gives origin -100, so the first 100 columns and rows are off the
  // map.
  ClickAt(0, 0);
  EXPECT_TRUE(Logged("Map Center= 0, 0"));
  EXPECT_EQ(ZoomOriginX, -100);
  EXPECT_EQ(Pixel(99, 150), kWhite);
  EXPECT_EQ(Pixel(150, 99), kWhite);
  EXPECT_EQ(Pixel(100, 100), kBlue);
  EXPECT_EQ(Pixel(200, 200), (Rgb{225, 175, 125}));
  // world.bmp is the zoomed picture: 204 pixels wide, no grid over it.
  const std::string bmp = folder.Read("world.bmp");
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(static_cast<std::uint8_t>(bmp[18]), kWorldMapPixels);
  picWorldMap_Paint();
  // A full pass is expected to overwrite world.bmp.
  EXPECT_NE(folder.Read("world.bmp"), bmp);
}

TEST_F(MapToolsTest, ZoomColours) {
  Size(200);
  // Definitions 1..3 become wall, plant and bridge; put_item fills pool slots that name them, so
  // the map holds slot numbers, not definition ids.
  ItemDefs.Redim(3, false);
  ItemDefs.at(1).Class = ItemClassWall;
  ItemDefs.at(2).Class = ItemClassPlant;
  ItemDefs.at(3).Class = ItemClassBridge;
  int slot = 0;
  auto put_item = [&](std::int16_t id, int x, int y) {
    ++slot;
    Items.at(slot).ItemID = id;
    MapItems.at(x, y, 0) = slot;
  };
  // The view covers cells 0..200 at pixels 0..200 (pointer 100, 100 on a map of 200).
  SurfaceWater.at(10, 10) = 2;
  put_item(3, 10, 10);  // a bridge over water
  SurfaceWater.at(12, 10) = 2;
  put_item(1, 12, 10);  // a wall in water is still water
  put_item(1, 14, 10);
  put_item(2, 16, 10);
  put_item(3, 18, 10);  // a bridge on land is ground
  MapItems.at(20, 10, 0) = 9999999;  // past the pool: no item, and the view goes on
  // The map holds the Player slot plus one: slot 100 is the last red one.
  Presence_Map.at(30, 30, 0) = 100 + 1;
  // Slot 101 is past the red range, so this cross is black.
  Presence_Map.at(40, 40, 0) = 101 + 1;
  // Expected colours: grass 5 darkens red and blue by 55, and grass 10 or 46 is outside 1..9 and
  // leaves sand. Background 7 with grass 2 is the light tile 233,200,128, and -13 has a negative
  // remainder and keeps shaded sand.
  struct Cell {
    int x, grass, background;
    Rgb colour;
  } cells[] = {
      {50, 0, 0, {225, 175, 125}},     {52, 5, 0, {170, 175, 70}},      {54, 9, 1, {126, 175, 26}},
      {56, 10, 0, {225, 175, 125}},    {58, 46, 0, {225, 175, 125}},    {60, 2, 7, {233, 200, 128}},
      {62, 2, 6, {178, 150, 78}},      {64, 0, 307, {230, 230, 230}},   {66, 0, 346, {200, 200, 200}},
      {68, 0, 400, {125, 125, 125}},   {70, 0, 367, {150, 150, 150}},   {72, 0, 366, {100, 100, 100}},
      {74, 3, -13, {192, 175, 92}},    {76, 0, 5, {225, 175, 125}},
  };
  for (const Cell& c : cells) {
    Grass_Map.at(c.x, 10, 0) = static_cast<std::uint8_t>(c.grass);
    Background_Map.at(c.x, 10, 0) = static_cast<std::int16_t>(c.background);
  }
  Tool("optZoomIn");
  ClickAt(100, 100);
  ASSERT_EQ(ZoomOriginX, 0);
  EXPECT_EQ(Pixel(10, 10), (Rgb{170, 130, 80}));
  EXPECT_EQ(Pixel(12, 10), kBlue);
  EXPECT_EQ(Pixel(14, 10), (Rgb{250, 250, 250}));
  EXPECT_EQ(Pixel(16, 10), (Rgb{150, 255, 150}));
  EXPECT_EQ(Pixel(18, 10), (Rgb{225, 175, 125}));
  EXPECT_EQ(Pixel(20, 10), (Rgb{225, 175, 125}));
  for (const Cell& c : cells) EXPECT_EQ(Pixel(c.x, 10), c.colour) << c.x;
  // Crosses; the cells drawn after the centre cover its lower and right arms.
  EXPECT_EQ(Pixel(30, 30), (Rgb{255, 0, 0}));
  EXPECT_EQ(Pixel(30, 29), (Rgb{255, 0, 0}));
  EXPECT_EQ(Pixel(29, 30), (Rgb{255, 0, 0}));
  EXPECT_EQ(Pixel(40, 40), (Rgb{0, 0, 0}));
  EXPECT_EQ(Pixel(40, 39), (Rgb{0, 0, 0}));
  EXPECT_EQ(Pixel(40, 41), (Rgb{225, 175, 125}));
  EXPECT_EQ(Pixel(200, 200), (Rgb{225, 175, 125}));  // the view went to its end
}

TEST_F(MapToolsTest, LevelFlattensTheSquareToItsTopLeftCell) {
  Size(200);
  // Only 60..140 by 20..100 is flat; the square levelled below lies inside it.
  Flat(60, 20, 140, 100, 100);
  Elevation_Map.at(90, 50) = 103;  // the square's top-left: the height of them all
  Elevation_Map.at(100, 60) = 97;  // the clicked cell
  Elevation_Map.at(110, 70) = 106;
  Elevation_Map.at(95, 65) = 100;
  // An amount of 10 levels the 21 x 21 square from 90,50 to 110,70.
  optMapLevel_Click("10");
  ClickAt(100, 60);
  for (int x = 90; x <= 110; ++x)
    for (int y = 50; y <= 70; ++y) ASSERT_EQ(Elevation_Map.at(x, y), 103) << x << "," << y;
  // Levelling does not zoom.
  EXPECT_EQ(Zoomed, 0);
}

TEST_F(MapToolsTest, LowerAndRaiseMoveTheClickedGround) {
  Size(200);
  Flat(0, 0, 200, 200, 100);
  optMapRaise_Click(std::nullopt);  // cancelled: 10 steps
  ASSERT_EQ(MapEditDelta, 10);
  // On a map of 200, pointer 50,50 is cell 50,50.
  ClickAt(50, 50);
  EXPECT_GT(Elevation_Map.at(50, 50), 100);
  const int raised = Elevation_Map.at(50, 50);
  optMapLower_Click("3");
  ClickAt(50, 50);
  EXPECT_LT(Elevation_Map.at(50, 50), raised);
  // Cell 150,150 is far from the brush and keeps its height.
  EXPECT_EQ(Elevation_Map.at(150, 150), 100);
}

}  // namespace
