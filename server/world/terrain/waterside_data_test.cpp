/*
 * Tests for reading the shore and tunnel-edge pattern tables and for Add_String, each run in the
 * WorldTest fixture, whose folder holds the files the cases write. Most cases write
 * "waterside.ini" and "underside.ini", call Init_Waterside_Data, and then check the rows read, the
 * -99 end mark and the error lines logged. One case checks that a failed read leaves both running
 * tables as they were. The last cases feed a table to an underground tile update and read the demo
 * world's own files.
 */
#include "world/terrain/waterside_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testkit/world_fixture.h"
#include "world/terrain/background_tiles.h"
#include "world/world_maps.h"

namespace {

using WatersideData = WorldTest;

// Add_String reads the three characters at every fourth place, so any character can stand between
// the numbers. For example, "016-032-064" gives 16 + 32 + 64 = 112, " 1 , 2" reads " 1 " and " 2"
// for 3, and the empty text gives 0.
TEST_F(WatersideData, APatternAddsTheNumbersAtEveryFourthPlace) {
  struct Case {
    const char* text;
    std::int16_t mask;
  } cases[] = {
      {"001,004", 5}, {"001 002 004", 7}, {"016-032-064", 112}, {"", 0}, {" 1 , 2", 3}, {"128", 128},
  };
  for (const Case& c : cases) EXPECT_EQ(Add_String(c.text), c.mask) << c.text;
  EXPECT_FALSE(Logged("Error"));
  // "abc" is no number, so the guard logs one line and the call gives its fallback 0, not the 1
  // already added.
  EXPECT_EQ(Add_String("001 abc"), 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: Add_String"});
}

TEST_F(WatersideData, RowsAreReadAsListInputAndEndWithTheMark) {
  // A quoted item may hold a comma ("004,008" is one item giving 12), and the blank line holds no
  // item. Blanks around unquoted items are dropped, and an empty quoted item gives the mask 0.
  // Rows run across line ends three items at a time, so row 53 starts in the middle of a line.
  folder.Write("waterside.ini", "51,\"008 016\",\"002\"\r\n\r\n  52 , 001 , \"\" ,53,\"004,008\",128\n");
  // The last line has no line end; its last item ends with the text.
  folder.Write("underside.ini", "557,\"\",\"\"\n551,032,002");
  Init_Waterside_Data();
  EXPECT_FALSE(Logged("Error")) << Log();
  struct Case {
    const TilePatternRow& row;
    std::int16_t tile, need, avoid;
  } cases[] = {
      {WatersideTiles[0], 51, 24, 2}, {WatersideTiles[1], 52, 1, 0},  {WatersideTiles[2], 53, 12, 128},
      {WatersideTiles[3], -99, 0, 0}, {UndersideTiles[0], 557, 0, 0}, {UndersideTiles[1], 551, 32, 2},
      {UndersideTiles[2], -99, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.row.Tile, c.tile);
    // Past the end mark only the tile is checked.
    if (c.tile < 0) continue;
    EXPECT_EQ(c.row.NeedMask, c.need) << c.tile;
    EXPECT_EQ(c.row.AvoidMask, c.avoid) << c.tile;
  }
}

// Fifty rows fill entries 0 to 49 and leave entry 50 for the -99 mark. A 51st row takes entry 50,
// and ReadTable then raises SubscriptOutOfRange.
TEST_F(WatersideData, FiftyRowsFitButFiftyOneLeaveNoRoomForTheMark) {
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += std::to_string(100 + i) + ",\"001\",\"\"\n";
  folder.Write("waterside.ini", fifty);
  folder.Write("underside.ini", fifty);
  Init_Waterside_Data();
  EXPECT_FALSE(Logged("Error")) << Log();
  EXPECT_EQ(WatersideTiles[50].Tile, -99);

  // The 7 shows whether the second file was read. The waterside read fails first, so underside.ini
  // is never read, and neither table is assigned.
  UndersideTiles[3].Tile = 7;
  folder.Write("waterside.ini", fifty + "150,\"001\",\"\"\n");
  ClearLog();
  Init_Waterside_Data();
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: Init_Waterside_Data : Subscript out of range"});
  EXPECT_EQ(WatersideTiles[49].Tile, 149) << "the running table stays";
  EXPECT_EQ(WatersideTiles[50].Tile, -99);
  EXPECT_EQ(UndersideTiles[3].Tile, 7) << "underside.ini is not read";
}

// A read that fails half way must not leave a table of new rows up to the
// failing one and the old rows and old end mark after it.
TEST_F(WatersideData, AFailedReadKeepsBothRunningTables) {
  // Known rows and end marks are read first, so the tables have something to compare against.
  folder.Write("waterside.ini", "51,\"001\",\"\"\n52,\"002\",\"\"\n53,\"004\",\"\"\n");
  folder.Write("underside.ini", "551,\"\",\"\"\n");
  Init_Waterside_Data();
  ASSERT_FALSE(Logged("Error")) << Log();
  const TilePatternTable waterside = WatersideTiles;
  const TilePatternTable underside = UndersideTiles;
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"waterside.ini", "61,\"001\",\"\"\nx,\"002\",\"\"\n"},
      {"underside.ini", "561,\"\",\"\"\n562,\"\"\n"},
  };
  // Each case breaks one file part way through and puts the good text back afterwards. In the
  // underside case waterside.ini reads whole, yet neither table changes, since both are assigned
  // only after both reads.
  for (const Case& c : cases) {
    const std::string sound = folder.Read(c.file);
    folder.Write(c.file, c.text);
    ClearLog();
    Init_Waterside_Data();
    EXPECT_TRUE(Logged("Error: Init_Waterside_Data")) << c.file;
    EXPECT_TRUE(WatersideTiles == waterside) << c.file;
    EXPECT_TRUE(UndersideTiles == underside) << c.file;
    folder.Write(c.file, sound);
  }
}

TEST_F(WatersideData, AMissingOrBrokenFileEndsTheRead) {
  struct Case {
    const char* waterside;
    const char* line;
  } cases[] = {
      {nullptr, "Error: Init_Waterside_Data : File not found : waterside.ini"},
      {"51,\"001\"", "Error: Init_Waterside_Data : Input past end of file"},
      {"x,\"001\",\"002\"", "Error: Init_Waterside_Data : Type mismatch"},
  };
  for (const Case& c : cases) {
    // Every case starts with no waterside.ini; nullptr leaves it missing. Two items with no third
    // give Input past end, and "x" as a tile gives Type mismatch.
    std::filesystem::remove(folder.File("waterside.ini"));
    if (c.waterside) folder.Write("waterside.ini", c.waterside);
    ClearLog();
    Init_Waterside_Data();
    EXPECT_EQ(LogLines(), std::vector<std::string>{c.line});
  }
}

// The first row of "underside.ini" is read but never matched.
TEST_F(WatersideData, UndergroundRowsMatchFromTheSecondOn) {
  Size(100);
  Grass_Map(5, 6, 1) = 1;  // dug ground below the rock cell (5, 5)
  folder.Write("waterside.ini", "");
  struct Case {
    const char* underside;
    std::int16_t tile;
  } cases[] = {
      {"551,\"\",\"\"\n", 557},
      {"551,\"\",\"\"\n552,\"032\",\"\"\n", 552},
      {"551,\"\",\"\"\n552,\"032\",\"032\"\n553,\"032\",\"\"\n", 553},
      {"551,\"\",\"\"\n552,\"002\",\"\"\n", 557},
  };
  // A row with empty masks matches any cell, yet the first case still gives 557, the tile when
  // nothing matches, so the first row is skipped. The need-32 row matches but the need-2 row does
  // not, so the mask of (5, 5) has bit 32 set and bit 2 clear. A row needing and avoiding 32 can
  // never match, so the third case falls through to 553.
  for (const Case& c : cases) {
    folder.Write("underside.ini", c.underside);
    Init_Waterside_Data();
    Update_Under_Background_Map(5, 5, 1);
    EXPECT_EQ(Background_Map(5, 5, 1), c.tile) << c.underside;
  }
  EXPECT_FALSE(Logged("Error")) << Log();
}

// Rows are counted up to the first negative tile; each demo table must give more than eight.
TEST_F(WatersideData, TheDemoWorldsTablesRead) {
  UseDemoContent();
  Init_Waterside_Data();
  EXPECT_FALSE(Logged("Error")) << Log();
  int waterRows = 0;
  while (WatersideTiles[static_cast<std::size_t>(waterRows)].Tile >= 0) ++waterRows;
  int underRows = 0;
  while (UndersideTiles[static_cast<std::size_t>(underRows)].Tile >= 0) ++underRows;
  EXPECT_GT(waterRows, 8);
  EXPECT_GT(underRows, 8);
}

}  // namespace
