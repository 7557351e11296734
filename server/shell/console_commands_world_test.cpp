/*
 * Tests the console commands that change the world, each run through platform::RunConsoleLine. It
 * covers confirmations that answer no when there is no terminal, the argument checks of
 * level-water, trib, who and disconnect, and map mode, tool and click. SetUp points the trace file
 * at a temp folder, sets the data folder, starts the console input, console model, world map and
 * map tools afresh, registers the commands and collects every console line in printed. TearDown
 * starts the same modules afresh, so no test sees another's option boxes, list boxes or tools.
 * Each test judges a command by its log lines, its printed answers and the files it draws into the
 * data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/map_tools.h"
#include "console/world_map.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/console_input.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "shell/console_commands.h"
#include "testkit/small_world.h"
#include "testkit/temp_folder.h"
#include "world/world_maps.h"

namespace {

class WorldConsoleCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TARROWMERE_TRACE", trace.File("trace.txt").c_str(), 1);
    platform::SetDataFolder(data.Path());
    platform::ConsoleInput_Init();
    platform::Console_Init();
    WorldMap_Init();
    MapTools_Init();
    Register_Console_Commands();
    // The sink is set after the commands are registered, and each printed line is appended, so a
    // test clears printed before a command to see only that command's answer.
    platform::SetConsoleOutput([this](const std::string& line) { printed.push_back(line); });
  }
  void TearDown() override {
    platform::ConsoleInput_Init();
    platform::Console_Init();
    WorldMap_Init();
    MapTools_Init();
    platform::DataFolder_Init();
    ::unsetenv("TARROWMERE_TRACE");
  }
  // Counts the trace lines that equal name exactly. A trace file that was never written gives 0,
  // because the stream then reads nothing.
  int Traced(const std::string& name) const {
    std::ifstream in(trace.File("trace.txt"));
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == name ? 1 : 0;
    return n;
  }
  SmallWorld world;
  TempFolder trace;
  TempFolder data;
  std::vector<std::string> printed;
};

// Item 1 on unclaimed cell 30, 30 and the water at 3, 3 are the witnesses: with no terminal,
// neither command may touch them.
TEST_F(WorldConsoleCommandsTest, ANoToTheQuestionChangesNothing) {
  const std::int32_t stone = world.Item(1, 30, 30);  // unclaimed land
  const std::uint8_t depth = SurfaceWater.at(3, 3);
  // RunConsoleLine still returns true when the answer is no, because the line was understood and
  // only the confirmation refused.
  ASSERT_TRUE(platform::RunConsoleLine("clear-content"));  // no terminal to say yes on
  ASSERT_TRUE(platform::RunConsoleLine("deepen-ocean"));
  EXPECT_EQ(Items.at(stone).ItemID, 1);
  EXPECT_EQ(MapItems.at(30, 30, 0), stone);
  EXPECT_EQ(SurfaceWater.at(3, 3), depth);
  const std::string why =
      " Answered no: there is no terminal to ask on (start the server with --yes to answer every "
      "confirmation yes).";
  // Each refused command logs one line, its question followed by the reason Operator_Confirms
  // adds, in the order the commands ran.
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"CLEAR MAP content?" + why, "Deepen Ocean?" + why}))
      << "the operator hears why nothing happened";

  // With every confirmation answered yes, the same command now empties the item slot (ItemID 0)
  // and its map cell (0).
  platform::SetAssumeYes(true);
  ASSERT_TRUE(platform::RunConsoleLine("clear-content"));
  EXPECT_EQ(Items.at(stone).ItemID, 0);
  EXPECT_EQ(MapItems.at(30, 30, 0), 0);
}

// A typing mistake gets the usage line and no error line; a good number says what it did.
TEST_F(WorldConsoleCommandsTest, LevelWaterTakesOnlyAWholeAltitudeOfTheGround) {
  // Blank, letters, a fraction, a negative and out-of-range numbers are all refused the same way.
  for (const char* line : {"level-water", "level-water   ", "level-water abc", "level-water 40000", "level-water -5",
                           "level-water 1.5", "level-water 156"}) {
    SCOPED_TRACE(line);
    // Each line starts from a cleared world and an empty printed, so the checks below see only
    // that line's effect.
    world.Clear();
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(line));
    // A refusal prints exactly one usage line starting with "level-water: ", writes nothing to the
    // log and draws no world.bmp.
    EXPECT_TRUE(world.LogLines().empty());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].rfind("level-water: ", 0), 0u);
    EXPECT_FALSE(data.Exists("world.bmp")) << "nothing levelled, nothing redrawn";
  }
  printed.clear();
  // Only an accepted number redraws world.bmp, and it prints one line naming the sea height that
  // results, here 101 for an argument of 1.
  ASSERT_TRUE(platform::RunConsoleLine("level-water 1"));
  EXPECT_EQ(SurfaceWater.at(3, 3), 111) << "dry land at 0 lies 101 below the sea, plus 10";
  EXPECT_TRUE(data.Exists("world.bmp"));
  EXPECT_EQ(printed, std::vector<std::string>{"level-water: the sea is laid at height 101"});
}

// trib first checks Settings.TRIBUNALRULES. While it is 0 the command prints a refusal and logs
// nothing.
TEST_F(WorldConsoleCommandsTest, TribChoosesTheTribunalOnlyUnderItsRules) {
  const std::vector<std::string> chosen = {"Tribunal Members: <none selected>"};
  ASSERT_TRUE(platform::RunConsoleLine("trib"));
  EXPECT_TRUE(world.LogLines().empty());
  EXPECT_EQ(printed,
            std::vector<std::string>{"trib: TRIBUNALRULES is off in world.ini: there is no tribunal to choose"});
  // Any nonzero value, here -1, turns the rules on, so trib logs the members line.
  Settings.TRIBUNALRULES = -1;
  ASSERT_TRUE(platform::RunConsoleLine("trib"));
  EXPECT_EQ(world.LogLines(), chosen) << "nobody has been on lately";
}

TEST_F(WorldConsoleCommandsTest, WhoAndDisconnectReadTheConnectionList) {
  // The connection list is the console's "lstName" list box, and who prints its items unchanged,
  // one per line.
  platform::ListBox& list = platform::Console().ListBoxes["lstName"];
  ASSERT_TRUE(platform::RunConsoleLine("who"));
  EXPECT_EQ(printed, std::vector<std::string>{"who: nobody is connected"});
  list.AddItem("3-ALICE : Hero : 127.0.0.1");
  list.AddItem("12- **UNKNOWN** : 127.0.0.2");
  printed.clear();
  ASSERT_TRUE(platform::RunConsoleLine("who"));
  EXPECT_EQ(printed, list.Items);

  // A slot without a line, or none at all: only the usage line.
  for (const char* line : {"disconnect 1", "disconnect", "disconnect 2"}) {
    // The list has lines only for slots 3 and 12, so slot 1, slot 2 and a missing number each get
    // a single usage line starting "disconnect: ".
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(line));
    ASSERT_EQ(printed.size(), 1u) << line;
    EXPECT_EQ(printed[0].rfind("disconnect: ", 0), 0u);
  }
  // The button with no line selected does nothing.
  cmdDisconnect_Click();
  // With no line selected in the list, the button click logs nothing.
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(WorldConsoleCommandsTest, MapModeSelectsTheOptionBoxAndDraws) {
  // A known mode ticks its option box, unticks Normal and draws worldx.bmp.
  ASSERT_TRUE(platform::RunConsoleLine("map mode Elevation"));
  EXPECT_TRUE(platform::Console().OptionBoxes["optMapDisplayElevation"].Value);
  EXPECT_FALSE(platform::Console().OptionBoxes["optMapDisplayNormal"].Value);
  EXPECT_TRUE(data.Exists("worldx.bmp"));
  // A missing or unknown mode, or a word other than mode or tool, prints one "map: " line.
  // Elevation stays ticked.
  for (const char* line : {"map", "map mode", "map mode sky", "map elevation"}) {
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(line));
    ASSERT_EQ(printed.size(), 1u) << line;
    EXPECT_EQ(printed[0].rfind("map: ", 0), 0u);
  }
  EXPECT_TRUE(platform::Console().OptionBoxes["optMapDisplayElevation"].Value);
}

TEST_F(WorldConsoleCommandsTest, MapToolChoosesTheToolAndMapClickUsesIt) {
  auto& boxes = platform::Console().OptionBoxes;
  // Each case gives a command line, the option box it must tick, the MapEditDelta it must leave
  // and its one printed answer. LEVEL with no number takes 10, and the upper-case line shows the
  // words are matched regardless of case.
  struct Case {
    const char* line;
    const char* box;
    std::int16_t delta;
    const char* answer;
  } cases[] = {
      {"map tool raise 3", "optMapRaise", 3, "map: the tool is Raise, 3 steps; map click PX PY uses it"},
      {"MAP TOOL LEVEL", "optMapLevel", 10, "map: the tool is Level, 10 cells each way; map click PX PY uses it"},
      {"map tool lower 2", "optMapLower", 2, "map: the tool is Lower, 2 steps; map click PX PY uses it"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // MapEditDelta is reset to 0 first, so a match proves the command itself set the amount.
    MapEditDelta = 0;
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(c.line));
    EXPECT_TRUE(boxes[c.box].Value);
    EXPECT_EQ(MapEditDelta, c.delta);
    EXPECT_EQ(printed, std::vector<std::string>{c.answer});
  }
  // A number the tool cannot take: the usage line, and the tool stays as it was.
  for (const char* line : {"map tool lower x", "map tool raise -2", "map tool level 1.5", "map tool raise 0",
                           "map tool lower 99999", "map click 1.5 2", "map click -1 2", "map click 99999 5"}) {
    // The last case left Lower with 2. A non-integer, negative, zero or too-large amount, and a
    // bad click coordinate, each print a line starting "map: map " and keep Lower and 2.
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(line));
    ASSERT_EQ(printed.size(), 1u) << line;
    EXPECT_EQ(printed[0].rfind("map: map ", 0), 0u) << printed[0];
    EXPECT_TRUE(boxes["optMapLower"].Value) << line;
    EXPECT_EQ(MapEditDelta, 2) << line;
  }
  printed.clear();
  // The zoom tool ticks optZoomIn, unticks the brush and leaves MapEditDelta alone.
  ASSERT_TRUE(platform::RunConsoleLine("map tool zoom"));
  EXPECT_TRUE(boxes["optZoomIn"].Value);
  EXPECT_FALSE(boxes["optMapLower"].Value);
  EXPECT_EQ(MapEditDelta, 2);  // the zoom keeps the brushes' amount
  // A map of 40: pointer (100, 100) is cell 20, 20.
  ASSERT_TRUE(platform::RunConsoleLine("map click 100 100"));
  // The click records the pointer X and leaves Zoomed at -1 and ZoomOriginX at -80, then reports
  // the centre cell.
  EXPECT_EQ(MapMouseX, 100);
  EXPECT_EQ(Zoomed, -1);
  EXPECT_EQ(ZoomOriginX, -80);
  EXPECT_EQ(printed.back(), "map: world.bmp shows the cells around cell 20, 20");
  for (const char* line :
       {"map tool", "map tool dig", "map tool zoom 3", "map tool raise 3 4", "map click 1", "map click a b"}) {
    // An unknown tool, a wrong number of words, or letters as coordinates get one usage line
    // starting "map: ".
    printed.clear();
    ASSERT_TRUE(platform::RunConsoleLine(line));
    ASSERT_EQ(printed.size(), 1u) << line;
    EXPECT_EQ(printed[0].rfind("map: ", 0), 0u) << line;
  }
  // The pointer stays at 100, so none of the refused clicks was carried out.
  EXPECT_EQ(MapMouseX, 100);
}

}  // namespace
