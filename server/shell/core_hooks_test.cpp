/*
 * Tests reading world.ini with the game's hooks in place, using the WorldIniTest fixture's folder,
 * Read, Reload, Startup and Log. A start-up read without the file or a usable MAPSIZE fails and
 * takes no setting and sizes no map. A reload keeps the map size. EVENTSTART names that leave the
 * data folder are refused. A read that fails starts no script, keeps the recent clients and leaves
 * the console box ticked.
 */
#include "shell/core_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/bans/recent_clients.h"
#include "core/settings/settings.h"
#include "core/settings/settings_reader.h"
#include "platform/console_model.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"
#include "testkit/world_ini.h"
#include "world/world_maps.h"

namespace {

// Reading "world.ini" with the game's side hooked in, as the running server does.
using SettingsReaderTest = WorldIniTest;

// The names of the running events, slot by slot.
std::vector<std::string> RunningEvents() {
  // Names are taken in slot order from every ScriptEvents slot whose InUse is nonzero.
  std::vector<std::string> names;
  for (const ScriptEvent& e : ScriptEvents)
    if (e.InUse != 0) names.push_back(e.Name);
  return names;
}

TEST_F(SettingsReaderTest, StartUpNeedsTheFileAndAUsableMapSize) {
  const struct {
    const char* name;
    const char* file;  // nullptr: no world.ini
    const char* error;
  } cases[] = {
      {"no file", nullptr, "Error_modWorld_Init : File not found : "},
      {"no map size", "SERVERPORT=6000", "Error_modWorld_Init : MAPSIZE= is missing; the map cannot be sized"},
      {"too small", "MAPSIZE=24", "Error_modWorld_Init : MAPSIZE=24 is too small; it must be 25 or more"},
      {"negative", "MAPSIZE=-100", "Error_modWorld_Init : MAPSIZE=-100 is too small; it must be 25 or more"},
      {"a bad line", "MAPSIZE=100\nSERVERPORT=x", "Error_modWorld_Init : Type mismatch : SERVERPORT=X"},
  };
  // SetUp is called again for each case, so every failure starts from a fresh fixture rather than
  // from the case before.
  for (const auto& c : cases) {
    SetUp();
    // Emptying Presence_Map first lets the last check show that the failed read sized no layer.
    Presence_Map = {};
    std::filesystem::remove(folder.File("world.ini"));
    // The second argument 0 marks a start-up read. The "no file" case calls modWorld_Init
    // directly, with world.ini just removed.
    const bool read = c.file ? Read(c.file, 0) : modWorld_Init(0);
    EXPECT_FALSE(read) << c.name;
    EXPECT_NE(Log().find(c.error), std::string::npos) << c.name << "\n" << Log();
    EXPECT_EQ(Settings.MAPSIZE, 0) << c.name;
    EXPECT_EQ(Settings.SERVERPORT, 0) << c.name << ": nothing of the file is taken";
    EXPECT_TRUE(Presence_Map.Cells().empty()) << c.name << ": the map layers stay unsized";
  }
  SetUp();
  // 25 is the smallest size accepted. It sizes the layers at 26 × 26 × 2 = 1352 cells.
  EXPECT_TRUE(Read("MAPSIZE=25", 0));
  EXPECT_EQ(Presence_Map.Cells().size(), 26u * 26u * 2u);
}

// A reload reads MAPSIZE but keeps 1000, so Sector_Count and the layer sizes stay as start-up made
// them. An unreadable MAPSIZE is skipped on reload without any log line.
TEST_F(SettingsReaderTest, AReloadKeepsTheMapSize) {
  ASSERT_TRUE(Read("MAPSIZE=1000", 0));
  const std::size_t cells = Presence_Map.Cells().size();
  ASSERT_TRUE(Reload("MAPSIZE=2000"));
  EXPECT_EQ(Settings.MAPSIZE, 1000);
  EXPECT_EQ(Settings.Sector_Count.X, 49);
  EXPECT_EQ(Presence_Map.Cells().size(), cells);
  EXPECT_TRUE(Reload("MAPSIZE=junk")) << "a reload skips the line unread";
  EXPECT_EQ(Log(), "");
}

TEST_F(SettingsReaderTest, EventStartNamesStayInsideTheDataFolder) {
  // Each script file holds a BEGIN line and a WAIT line.
  for (const char* script : {"festival.es", "harvest.es"}) folder.Write(script, "BEGIN\nWAIT 1\n");
  ASSERT_TRUE(
      Startup("EVENTSTART= Festival\nEVENTSTART=../ESCAPE\nEVENTSTART=A/B\nEVENTSTART=A\\B\nEVENTSTART=HARVEST"));
  // EVENTSTART only names the scripts. They start at modPlotEvent_Init, and " Festival" fails
  // there because its leading blank is kept.
  EXPECT_TRUE(RunningEvents().empty()) << "the scripts wait until the tables are made, after the items are read";
  modPlotEvent_Init();
  EXPECT_EQ(RunningEvents(), std::vector<std::string>{"HARVEST"});
  EXPECT_NE(Log().find("Error_modPlotEvent_Compile : File not found"), std::string::npos)
      << "passed as read, untrimmed: a blank is no part of a script's name";
  // Each name with "..", "/" or "\" gets its own warning quoting the line as read.
  for (const char* refused : {"../ESCAPE", "A/B", "A\\B"})
    EXPECT_NE(Log().find("Warning_modWorld_Init : refused EVENTSTART : EVENTSTART=" + std::string(refused)),
              std::string::npos)
        << refused;
  // On a reload HARVEST, already running, is not started a second time, and FESTIVAL starts at
  // once.
  ASSERT_TRUE(Reload("EVENTSTART=HARVEST\nEVENTSTART=FESTIVAL"));
  EXPECT_EQ(RunningEvents(), (std::vector<std::string>{"HARVEST", "FESTIVAL"}))
      << "a running script is not started again; a reload starts the others at once";
}

// Found by fuzzing: a read that failed had already started the scripts it
// named, cleared the recent clients and unticked the console's box.
TEST_F(SettingsReaderTest, OnlyAWholeReadStartsScriptsRenewsTheRecentClientsAndUnticksTheBox) {
  ASSERT_TRUE(Startup(""));
  folder.Write("FESTIVAL.es", "BEGIN\n");
  // Lays out the state a failed read must leave alone: script tables made afresh, ALICE in recent
  // client 1 with InUse -1, and chkDisableWorldProcessing ticked.
  auto running = [] {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    RecentClients.Redim(3, false);
    RecentClients(1).InUse = -1;
    RecentClients(1).Name.Assign("ALICE");
    platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value = true;
  };
  const struct {
    const char* name;
    std::int16_t reload;
    const char* file;
  } failed[] = {
      {"start-up without a map size", 0, "EVENTSTART=FESTIVAL\nSIMRULES"},
      {"reload with a bad line", -1, "EVENTSTART=FESTIVAL\nSIMRULES\nXPFACTOR=0"},
      {"empty start-up file", 0, ""},
  };
  for (const auto& c : failed) {
    running();
    // reload is 0 for a start-up read and -1 for a reload, the same flag Read passes on.
    if (c.reload == 0) {  // as before the start-up read: no settings, no script tables
      Settings_Init();
      modPlotEvent_Reset();
    }
    EXPECT_FALSE(Read(c.file, c.reload)) << c.name;
    // Calling modPlotEvent_Init after the failed read proves no script was queued for it to start.
    modPlotEvent_Init();  // where start-up would start what its read named
    EXPECT_TRUE(RunningEvents().empty()) << c.name;
    EXPECT_EQ(RecentClients(1).InUse, -1) << c.name;
    EXPECT_TRUE(platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value) << c.name;
  }
  // A whole reload does all three: FESTIVAL runs, the recent clients are made afresh with InUse 0,
  // and the box is unticked.
  running();
  ASSERT_TRUE(Reload("EVENTSTART=FESTIVAL\nSIMRULES"));
  EXPECT_EQ(RunningEvents(), std::vector<std::string>{"FESTIVAL"});
  EXPECT_EQ(RecentClients(1).InUse, 0) << "made afresh";
  EXPECT_FALSE(platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value);
}

}  // namespace
