/*
 * Drives `fullmap` and `terrain` through RunConsoleLine against a small world, collecting every
 * printed line for exact comparison. The fixture points the data folder at a temporary folder so
 * the bitmaps land there. It defines the two terrain types GRASSLAND and ROCK and sets every cell
 * from 0 to 40 to terrain 1. One long test walks the editor from opening to apply and cancel,
 * checking the counts, refusals and explanations it prints and that the live layer changes only on
 * apply.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "platform/console_input.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "shell/console_commands.h"
#include "testkit/small_world.h"
#include "testkit/temp_folder.h"
#include "world/world_maps.h"

namespace {

class MapWindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is set before anything draws, so fullworld.bmp and terrainedit.bmp go into
    // the temporary folder the test reads.
    platform::SetDataFolder(data.Path());
    platform::ConsoleInput_Init();
    platform::Console_Init();
    Register_Console_Commands();
    // Every console line is kept in printed, which Run clears before each command.
    platform::SetConsoleOutput([this](const std::string& line) { printed.push_back(line); });
    // Slots 1 and 2 become the editor's list items GRASSLAND and ROCK, so "terrain 1" and "terrain
    // 2" in the messages refer to them.
    Settings.TerrainTypes[1] = TerrainType{"GRASSLAND", 5, 70, 5, 60, 160, 60};
    Settings.TerrainTypes[2] = TerrainType{"ROCK", 20, 55, 2, 128, 128, 128};
    // Every cell starts as terrain 1, so painting ROCK changes each cell it reaches and the counts
    // are exact.
    for (int x = 0; x <= 40; ++x)
      for (int y = 0; y <= 40; ++y) Terrain_Map.at(x, y) = 1;
  }
  void TearDown() override {
    // The editor is held in a static slot that outlives the fixture. Cancelling here keeps the
    // next test from finding it open; with no editor, this just prints a refusal.
    platform::RunConsoleLine("terrain cancel");  // no editor outlives its test
    platform::ConsoleInput_Init();
    platform::Console_Init();
    platform::DataFolder_Init();
  }
  // Runs the line and answers what it printed.
  std::vector<std::string> Run(const std::string& line) {
    printed.clear();
    // True means the console knew the command, so a refusal printed by a known command still
    // passes here.
    EXPECT_TRUE(platform::RunConsoleLine(line)) << line;
    return printed;
  }
  SmallWorld world;
  TempFolder data;
  std::vector<std::string> printed;
};

using Lines = std::vector<std::string>;

TEST_F(MapWindowCommandsTest, FullMapDrawsTheChosenLevelIntoBothFiles) {
  EXPECT_EQ(Run("fullmap"), Lines{"fullmap: fullworld.bmp and fullworldx.bmp written, 44 x 44 pixels of the surface"});
  EXPECT_TRUE(data.Exists("fullworld.bmp"));
  EXPECT_TRUE(data.Exists("fullworldx.bmp"));
  const std::string surface = data.Read("fullworld.bmp");
  SurfaceWater.at(20, 20) = 5;
  // 51 is the length of the fixed "fullmap: fullworld.bmp and fullworldx.bmp written, " prefix, so
  // only the size and level are compared.
  EXPECT_EQ(Run("fullmap under")[0].substr(51), "44 x 44 pixels of the underground");
  // Water was added at 20, 20 just before; the underground drawing must not show it, so the file
  // must match the earlier surface picture byte for byte.
  EXPECT_EQ(data.Read("fullworld.bmp"), surface) << "no water underground";
  EXPECT_EQ(Run("fullmap sideways"), Lines{"fullmap: fullmap draws the surface, fullmap under the underground"});
}

TEST_F(MapWindowCommandsTest, TheEditorStaysOpenBetweenCommandsUntilApplyOrCancel) {
  EXPECT_EQ(Run("terrain paint 5 5"), Lines{"terrain: no editor is open: terrain open opens it"});
  EXPECT_EQ(Run("terrain open"),
            Lines{"terrain: the editor is open on cells 0..40 x 0..40 (Zoom Out), terrain 1 GRASSLAND, pencil size 1; "
                  "the picture is terrainedit.bmp"});
  EXPECT_TRUE(data.Exists("terrainedit.bmp"));
  EXPECT_EQ(Run("terrain open"), Lines{"terrain: the editor is open already: terrain apply or terrain cancel closes it"});
  EXPECT_EQ(Run("terrain select rock"), Lines{"terrain: terrain 2 ROCK chosen"});
  EXPECT_EQ(Run("terrain select 3"), Lines{"terrain: no terrain 3; the list: GRASSLAND, ROCK"});
  EXPECT_EQ(Run("terrain size 2"), Lines{"terrain: pencil size 2"});
  EXPECT_EQ(Run("terrain size 11"), Lines{"terrain: the pencil sizes are 1 to 10, 15, 20, 25, 30, 35, 40, 45 and 50"});
  // Pencil size 2 at point 10, 10 on the zoomed view turns 21 cells to ROCK; cells 10, 10 and 12,
  // 10 are checked after apply.
  EXPECT_EQ(Run("terrain paint 10 10"), Lines{"terrain: 21 cells painted with terrain 2 ROCK"});
  // A paint that changes nothing says why.
  EXPECT_EQ(Run("terrain paint 10 10"),
            Lines{"terrain: 0 cells painted with terrain 2 ROCK: the cells there hold it already"});
  // Point 45 lies past cell 39, the last the pencil paints on a 40-cell map, so the edge reason is
  // printed.
  EXPECT_EQ(Run("terrain paint 45 5"),
            Lines{"terrain: 0 cells painted with terrain 2 ROCK: cell 45, 5 is on the map's edge or off the map; the "
                  "pencil paints cells 1 to 39"});
  // 401 exceeds the view's scale width of 400 and is refused before any paint.
  EXPECT_EQ(Run("terrain paint 401 5"),
            Lines{"terrain: terrain paint U V, U and V whole numbers from 0 to 400 (the point of the view: "
                  "cells 0..40 x 0..40 (Zoom Out))"});
  // The other commands go on while the editor is open.
  EXPECT_EQ(Run("who"), Lines{"who: nobody is connected"});
  // Each refused height leaves the box at its starting 25, which the message shows.
  for (const char* line : {"terrain auto abc", "terrain auto 1.5", "terrain auto 156"}) {
    EXPECT_EQ(Run(line), Lines{"terrain: terrain auto [H], H the height above level ground, a whole number from "
                               "-100 to 155 (the box holds 25)"});
  }
  EXPECT_EQ(Run("terrain mode fill"), Lines{"terrain: paint mode Fill"});
  EXPECT_EQ(Run("terrain zoom"), Lines{"terrain: the view shows the whole map (Zoom In)"});
  // On a map smaller than the view the origin goes below 0; unzoomed it is only kept.
  EXPECT_EQ(Run("terrain scroll left"),
            Lines{"terrain: the view starts at cell -360, -360; it shows the whole map (Zoom In)"});
  // An unknown direction falls back to the usage text, so only its start is compared.
  EXPECT_EQ(Run("terrain scroll sideways")[0].substr(0, 30), "terrain: terrain open|apply|ca");
  EXPECT_EQ(Terrain_Map.at(10, 10), 1) << "nothing reaches the world before Apply";
  EXPECT_EQ(Run("terrain apply"), Lines{"terrain: the changes are applied to the world"});
  EXPECT_EQ(Terrain_Map.at(10, 10), 2);
  EXPECT_EQ(Terrain_Map.at(12, 10), 2);
  // Apply closed the editor, so cancel now finds nothing open.
  EXPECT_EQ(Run("terrain cancel"), Lines{"terrain: no editor is open: terrain open opens it"});

  // A fresh opening starts from the live layer; Cancel drops the copy.
  Run("terrain open");
  Run("terrain clear");
  EXPECT_EQ(Run("terrain cancel"), Lines{"terrain: the changes are discarded"});
  EXPECT_EQ(Terrain_Map.at(10, 10), 2);
}

}  // namespace
