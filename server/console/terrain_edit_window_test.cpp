/*
 * Tests TerrainEditWindow by calling its public handlers the way the console would, on a WorldTest
 * fixture that has three terrain records. Open resizes the map, sets every live cell to terrain 1,
 * builds a fresh editor and runs Form_Load. Choose, Pencil and ClickAt then stand in for the
 * operator's list, size box and pointer. Count tallies the copy's cells of one terrain. The tests
 * cover opening, the pencil, the fill, scrolling, the elevation rule, Apply against Cancel, and an
 * editor opened with no records.
 */
#include "console/terrain_edit_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "testkit/world_fixture.h"
#include "world/world_maps.h"

namespace {

using platform::Rgb;

class TerrainEditWindowTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The second number is the surface grass that Apply writes (ROCK's 300 checks the byte clamp),
    // and the last three are the colour.
    Settings.TerrainTypes[1] = TerrainType{"GRASSLAND", 5, 70, 5, 60, 160, 60};
    Settings.TerrainTypes[2] = TerrainType{"FOREST", 30, 65, 10, 20, 110, 30};
    Settings.TerrainTypes[3] = TerrainType{"ROCK", 300, 55, 2, 128, 128, 128};
  }
  // Opens a fresh editor on a map of side n whose live layer is terrain 1.
  TerrainEditWindow& Open(int n) {
    Size(n);
    for (int x = 0; x <= n; ++x)
      for (int y = 0; y <= n; ++y) Terrain_Map.at(x, y) = 1;
    editor = TerrainEditWindow();
    editor.Form_Load();
    return editor;
  }
  void Choose(int terrain) {
    editor.lstTerrain.ListIndex = terrain - 1;
    editor.lstTerrain_Click();
  }
  void Pencil(int size) {
    editor.optFill = false;
    // List positions 0..9 hold sizes 1..10, then steps of 5: size 15 gives 9 + 3 - 2 = 10, and
    // size 50 gives 17. The assert catches a size the list does not hold.
    editor.Combo1.ListIndex = size <= 10 ? size - 1 : 9 + size / 5 - 2;
    ASSERT_EQ(editor.Combo1.Items.at(static_cast<std::size_t>(editor.Combo1.ListIndex)), std::to_string(size));
  }
  void ClickAt(double u, double v) {
    // With button 0 the move only records the position, so the click does the painting.
    editor.Picture1_MouseMove(0, 0, u, v);
    editor.Picture1_Click();
  }
  long long Count(int terrain) const {
    long long n = 0;
    for (std::uint8_t t : editor.EditTerrain) n += t == terrain ? 1 : 0;
    return n;
  }
  TerrainEditWindow editor;
};

TEST_F(TerrainEditWindowTest, OpeningFillsTheListsCopiesTheLayerAndZooms) {
  Size(1000);
  Terrain_Map.at(5, 5) = 0;
  Terrain_Map.at(6, 5) = 3;
  SurfaceWater.at(10, 10) = 2;
  editor.Form_Load();
  EXPECT_EQ(editor.lstTerrain.Items, (std::vector<std::string>{"GRASSLAND", "FOREST", "ROCK"}));
  EXPECT_EQ(editor.Chosen_Terrain(), 1);
  EXPECT_EQ(editor.Picture2, (Rgb{60, 160, 60}));
  EXPECT_EQ(editor.Combo1.Items.size(), 18u);
  EXPECT_EQ(editor.Combo1.Items.back(), "50");
  EXPECT_EQ(editor.Combo1.ListIndex, 0);
  EXPECT_EQ(editor.Edit_Cell(5, 5), 1) << "a live 0 becomes 1";
  EXPECT_EQ(editor.Edit_Cell(6, 5), 3);
  EXPECT_EQ(Terrain_Map.at(5, 5), 0) << "only the copy changes";
  // The zoomed view of cells 0..400: one cell about one pixel; the border stays black.
  EXPECT_TRUE(editor.ckZoom.Value);
  EXPECT_EQ(editor.ckZoom.Caption, "Zoom Out");
  EXPECT_EQ(editor.Picture1.Image.Pixel(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(editor.Picture1.Image.Pixel(6, 5), (Rgb{128, 128, 128}));
  EXPECT_EQ(editor.Picture1.Image.Pixel(10, 10), (Rgb{0, 0, 255}));
  EXPECT_EQ(editor.Picture1.Image.Pixel(400, 400), (Rgb{60, 160, 60}));  // cell 396 (404 pixels over 400 units)

  editor.ckZoom.Value = false;
  editor.ckZoom_Click();
  EXPECT_EQ(editor.ckZoom.Caption, "Zoom In");
  EXPECT_EQ(editor.Picture1.Image.Pixel(202, 202), (Rgb{60, 160, 60}));  // cell 500 of the whole map
  editor.ckWater.Value = false;
  editor.ckWater_Click();
  editor.ckZoom.Value = true;
  editor.ckZoom_Click();
  EXPECT_EQ(editor.Picture1.Image.Pixel(10, 10), (Rgb{60, 160, 60}));
}

TEST_F(TerrainEditWindowTest, ThePencilPaintsItsDiamondInsideTheBorder) {
  struct Case {
    int size;
    double u, v;
    long long cells;
  } cases[] = {{1, 50, 50, 5}, {2, 50, 50, 21}, {2, 1, 1, 8}, {1, 99, 50, 4}, {1, 100, 50, 1}, {5, 50.5, 50.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.u));
    Open(100);
    Choose(2);
    Pencil(c.size);
    ClickAt(c.u, c.v);
    if (c.cells == 0) {
      // A pointer of 50.5 becomes cell 50, so this is the 97-cell diamond centred on (50, 50).
      EXPECT_EQ(Count(2), 97) << "the pointer rounds half to even: 50, 50";
      EXPECT_EQ(editor.Edit_Cell(50, 50), 2);
      continue;
    }
    EXPECT_EQ(Count(2), c.cells);
    // Row 0, column 0 and column 100 must keep terrain 1 in every case.
    for (int i = 0; i <= 100; ++i) {
      EXPECT_EQ(editor.Edit_Cell(i, 0), 1);
      EXPECT_EQ(editor.Edit_Cell(0, i), 1);
      EXPECT_EQ(editor.Edit_Cell(100, i), 1);
    }
  }
  // Zoomed and scrolled, the pointer is relative to the view; dragging paints as it moves.
  Open(1000);
  Choose(3);
  // Each arrow key moves the view by 200, so the origin is (200, 200) and the pointer (10, 20)
  // lands on cell (210, 220). Its pixel is floor(10 * 404 / 400) = 10.
  editor.Form_KeyDown(kKeyRight, 0);
  editor.Form_KeyDown(kKeyDown, 0);
  editor.Picture1_MouseMove(1, 0, 10, 20);
  EXPECT_EQ(editor.Edit_Cell(210, 220), 3);
  EXPECT_EQ(editor.Picture1.Image.Pixel(10, 20), (Rgb{128, 128, 128}));
  // Combo1 is still at size 1 after Open, so the drag paints a 5-cell diamond.
  EXPECT_EQ(Count(3), 5);
}

TEST_F(TerrainEditWindowTest, TheFillStopsAtItsTerrainTheBorderAndTheBudget) {
  Open(100);
  Choose(1);
  editor.optFill = true;
  ClickAt(50, 50);
  // The first popped cell already holds the chosen terrain, so nothing spreads.
  EXPECT_EQ(Count(2) + Count(3), 0) << "a fill on its own terrain changes nothing";

  // A ring of terrain 2 closes 3 x 3 cells; a fill of 2 inside takes exactly those.
  Open(100);
  // Index y * 101 + x: rows 9 and 13 and columns 9 and 13 for x or y in 9..13 make a 5x5 ring of
  // 16 cells around 3x3 cells.
  for (int i = 9; i <= 13; ++i) {
    editor.EditTerrain[static_cast<std::size_t>(9 * 101 + i)] = 2;
    editor.EditTerrain[static_cast<std::size_t>(13 * 101 + i)] = 2;
    editor.EditTerrain[static_cast<std::size_t>(i * 101 + 9)] = 2;
    editor.EditTerrain[static_cast<std::size_t>(i * 101 + 13)] = 2;
  }
  Choose(2);
  editor.optFill = true;
  ClickAt(11, 11);
  EXPECT_EQ(Count(2), 16 + 9);

  // Open land: the budget of 1000 stops it after 999 cells. Depth first, right before the rest: the row
  // to the map's edge (500 cells), then down one and back left (499).
  Open(1000);
  Choose(3);
  editor.optFill = true;
  ClickAt(500, 300);
  EXPECT_EQ(Count(3), 999);
  EXPECT_EQ(editor.Edit_Cell(999, 300), 3);
  EXPECT_EQ(editor.Edit_Cell(1000, 300), 1);
  EXPECT_EQ(editor.Edit_Cell(501, 301), 3);
  EXPECT_EQ(editor.Edit_Cell(500, 301), 1);
  EXPECT_EQ(editor.Edit_Cell(499, 300), 1);
  EXPECT_EQ(editor.Edit_Cell(999, 299), 1);
  // Running out of budget is not an error and logs nothing.
  EXPECT_FALSE(Logged("Error"));
}

TEST_F(TerrainEditWindowTest, ScrollingStaysInsideTheMap) {
  Open(1000);
  // Four moves right ask for 800, but the origin stops at MAPSIZE - 400 = 600. Moving up from 0 is
  // held at 0.
  for (int i = 0; i < 4; ++i) editor.Form_KeyDown(kKeyRight, 0);
  EXPECT_EQ(editor.ViewX, 600);
  editor.Form_KeyDown(kKeyLeft, 0);
  editor.Form_KeyDown(kKeyUp, 0);
  EXPECT_EQ(editor.ViewX, 400);
  EXPECT_EQ(editor.ViewY, 0);
  EXPECT_FALSE(editor.Form_KeyDown(65, 0)) << "other keys pass on";
  // Unzoomed, the origin is only kept.
  editor.ckZoom.Value = false;
  editor.ckZoom_Click();
  // Unzoomed, the origin still moves, but nothing is redrawn.
  editor.Form_KeyDown(kKeyDown, 0);
  EXPECT_EQ(editor.ViewY, 200);
  // A map smaller than the view: the origin goes below 0 both ways, and the cells off the map stay black.
  Open(300);
  editor.Form_KeyDown(kKeyRight, 0);
  EXPECT_EQ(editor.ViewX, -100);
  EXPECT_EQ(editor.ViewY, -100);
  // Pixel 150 is unit 149, since 149 * 1.01 = 150.49 rounds down, and that is cell 149 - 100 = 49.
  // Pixel 50 is unit 50, which is cell -50, off the map.
  EXPECT_EQ(editor.Picture1.Image.Pixel(150, 150), (Rgb{60, 160, 60}));  // cell 49, 49
  EXPECT_EQ(editor.Picture1.Image.Pixel(50, 150), (Rgb{0, 0, 0}));
}

TEST_F(TerrainEditWindowTest, AutoElevationMarksTheHighGround) {
  Open(100);
  // The box holds 25, so the limit is 25 + 100 = 125. Cells at 125 and 200 take ROCK and 124 does
  // not.
  Elevation_Map.at(20, 20) = 124;
  Elevation_Map.at(21, 20) = 125;
  Elevation_Map.at(22, 20) = 200;
  Elevation_Map.at(0, 0) = 130;  // the border changes in the copy too
  Choose(3);
  ASSERT_TRUE(editor.cmdAuto_Click());
  EXPECT_EQ(Count(3), 3);
  EXPECT_EQ(editor.Edit_Cell(20, 20), 1);
  EXPECT_EQ(editor.Edit_Cell(21, 20), 3);
  EXPECT_EQ(editor.Edit_Cell(0, 0), 3);
  // A box with no number returns false before any cell is read.
  for (const char* text : {"", "abc"}) {
    editor.txtAutoElevation.Text = text;
    Elevation_Map.at(30, 30) = 250;
    EXPECT_FALSE(editor.cmdAuto_Click()) << text;
    EXPECT_EQ(editor.Edit_Cell(30, 30), 1);
  }
  // Clear resets every copy cell to 1, including the three ROCK cells above.
  editor.cmdClear_Click();
  EXPECT_EQ(Count(1), 101 * 101);
}

// The owner at parcel (1, 1) claims cells 20..39. The cells under test cover, in turn: claimed
// land, grass already at 100 or more, FOREST over 99 grass (which becomes 30), LAVA's 900 and
// ROCK's 300 both clamped to 255, and an unknown terrain 99.
TEST_F(TerrainEditWindowTest, ApplyWritesTheCopyAndGivesUnclaimedLandItsGrass) {
  Open(100);
  Land_Owner_Map.at(1, 1).OwnerUUID = 7;  // cells 20..39 x 20..39
  Grass_Map.at(25, 25, 0) = 3;
  Grass_Map.at(50, 50, 0) = 120;  // a chosen surface
  Grass_Map.at(51, 50, 0) = 99;
  Grass_Map.at(60, 60, 0) = 3;
  Settings.TerrainTypes[4] = TerrainType{"LAVA", 900, 0, 0, 200, 0, 0};  // past a byte
  // Adding the list entry only mirrors what a fifth record would show; Apply reads
  // Settings.TerrainTypes.
  editor.lstTerrain.AddItem("LAVA");
  for (auto [x, y, t] : {std::tuple{25, 25, 2}, {50, 50, 2}, {51, 50, 2}, {60, 60, 4}, {61, 60, 3}}) {
    editor.EditTerrain[static_cast<std::size_t>(y * 101 + x)] = static_cast<std::uint8_t>(t);
  }
  editor.EditTerrain[static_cast<std::size_t>(70 * 101 + 70)] = 99;  // no such record
  // Row and column 100 lie past the land grid (parcels 0..4 hold cells 0..99).
  Grass_Map.at(100, 100, 0) = 3;
  editor.EditTerrain[static_cast<std::size_t>(100 * 101 + 100)] = 2;
  editor.EditTerrain[static_cast<std::size_t>(100 * 101 + 5)] = 3;
  editor.cmdApply_Click();
  EXPECT_FALSE(editor.Visible);
  EXPECT_EQ(Terrain_Map.at(25, 25), 2);
  EXPECT_EQ(Grass_Map.at(25, 25, 0), 3) << "claimed land keeps its grass";
  EXPECT_EQ(Grass_Map.at(50, 50, 0), 120);
  EXPECT_EQ(Grass_Map.at(51, 50, 0), 30);
  EXPECT_EQ(Grass_Map.at(60, 60, 0), 255);
  EXPECT_EQ(Grass_Map.at(61, 60, 0), 255) << "ROCK's grass 300 held to a byte";
  // Cell (10, 10) was never edited, yet Apply still gives its unclaimed land GRASSLAND's grass of
  // 5.
  EXPECT_EQ(Grass_Map.at(10, 10, 0), 5);
  EXPECT_EQ(Terrain_Map.at(70, 70), 99);
  EXPECT_TRUE(Logged("Error_cmdApply_Click : 1 cells name a terrain without a TERRAIN= record"));
  EXPECT_EQ(Terrain_Map.at(100, 100), 2);
  EXPECT_EQ(Terrain_Map.at(5, 100), 3);
  EXPECT_EQ(Grass_Map.at(100, 100, 0), 3) << "no parcel there: no unclaimed land to grass";
  // The one line is the unknown-terrain report, so row and column 100 raised no error.
  EXPECT_EQ(LogLines().size(), 1u) << "no land test past the grid\n" << Log();

  // Cancel writes nothing.
  Open(100);
  for (int x = 0; x <= 100; ++x) Grass_Map.at(x, 40, 0) = 7;
  Terrain_Map.at(40, 40) = 0;
  Choose(3);
  ClickAt(40, 40);
  editor.cmdClose_Click();
  EXPECT_FALSE(editor.Visible);
  EXPECT_EQ(Terrain_Map.at(40, 40), 0);
  EXPECT_EQ(Grass_Map.at(40, 40, 0), 7);
}

// With no records the list stays empty and Form_Load stops before it makes the copy. Each handler
// below must then do nothing without logging again. cmdAuto returns true because "25" is a number,
// but Has_Cell rejects every cell.
TEST_F(TerrainEditWindowTest, WithoutTerrainRecordsTheEditorOpensEmptyAndWritesNothing) {
  Settings.TerrainTypes = {};
  Size(100);
  Terrain_Map.at(50, 50) = 4;
  Grass_Map.at(50, 50, 0) = 9;
  editor.Form_Load();
  EXPECT_TRUE(Logged("Error_load : Invalid property value"));
  EXPECT_TRUE(editor.EditTerrain.empty());
  EXPECT_EQ(editor.Chosen_Terrain(), 0);
  ClickAt(50, 50);
  editor.optFill = true;
  ClickAt(50, 50);
  editor.ckZoom.Value = false;
  editor.ckZoom_Click();
  editor.cmdClear_Click();
  EXPECT_TRUE(editor.cmdAuto_Click());
  editor.cmdApply_Click();
  EXPECT_EQ(Terrain_Map.at(50, 50), 4);
  EXPECT_EQ(Grass_Map.at(50, 50, 0), 9);
  EXPECT_EQ(LogLines().size(), 1u) << Log();
}

}  // namespace
