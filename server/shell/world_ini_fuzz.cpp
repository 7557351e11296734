// Reads "world.ini" of arbitrary text over the demo world's running settings:
// the first input byte picks the start-up read or a reload, the rest is the
// file. Whatever the text, the read succeeds or logs its error line, and a
// read that failed changes nothing live: not the settings, not the event
// scripts it names, not the recent clients, not the console's boxes, not the
// map. A start-up read sizes the map only when it succeeded with a MAPSIZE
// the map can take.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/bans/recent_clients.h"
#include "core/settings/settings.h"
#include "core/settings/settings_hooks.h"
#include "core/settings/settings_reader.h"
#include "items/defs/item_defs.h"
#include "platform/console_model.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"
#include "shell/core_hooks.h"
#include "shell/fuzz_test_support.h"
#include "world/world_maps.h"

namespace {

std::string g_folder;
fuzz::Files g_demo;
ServerSettings g_settings;  // as the demo world.ini sets them
std::size_t g_mapCells = 0;
int g_mapSized = 0;  // map sizings asked of a start-up read under test

struct Live {
  ServerSettings settings;
  std::vector<std::string> events;  // the running events by name
  std::vector<std::string> recentClients;
  bool worldProcessingOff = false;
  std::size_t mapCells = 0;

  static Live Now() {
    Live l;
    l.settings = Settings;
    for (const ScriptEvent& e : ScriptEvents)
      if (e.InUse != 0) l.events.push_back(e.Name);
    for (const RecentClientEntry& e : RecentClients) l.recentClients.push_back(e.InUse ? e.Name.Raw() : "");
    l.worldProcessingOff = platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value;
    l.mapCells = Elevation_Map.Cells().size();
    return l;
  }

  std::string Differs(const Live& o) const {
    if (!(settings == o.settings)) return "the settings";
    if (events != o.events) return "the event scripts";
    if (recentClients != o.recentClients) return "the recent clients";
    if (worldProcessingOff != o.worldProcessingOff) return "the console's boxes";
    if (mapCells != o.mapCells) return "the map";
    return "";
  }
};

// The running state a read starts from: the demo settings, one event script
// running, one recent client, the console as the demo settings leave it.
void Running() {
  Settings = g_settings;
  modPlotEvent_Reset();
  modPlotEvent_Init();
  modPlotEvent_Auto_Start("Harvest");
  RecentClients.Redim(3, false);
  RecentClients.at(1).InUse = -1;
  RecentClients.at(1).Name.Assign("ALICE");
  platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value = false;
}

bool Init() {
  g_folder = fuzz::UseTempFolder("world_ini_fuzz");
  Install_Core_Hooks();
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  platform::Console_Init();
  platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value = true;  // as the console opens
  const std::vector<std::uint8_t> text = fuzz::DemoContent("world.ini");
  fuzz::WriteSeedsIfAsked({{"world.ini-startup", [&] {
                              std::vector<std::uint8_t> s{0};
                              s.insert(s.end(), text.begin(), text.end());
                              return s;
                            }()},
                           {"world.ini-reload", [&] {
                              std::vector<std::uint8_t> s{1};
                              s.insert(s.end(), text.begin(), text.end());
                              return s;
                            }()}});
  // The items the settings name by text are the demo world's.
  for (const char* name : {"skill.ini", "animation.ini", "item.ini"})
    fuzz::WriteFile(platform::DataPath(name), fuzz::DemoContent(name));
  fuzz::WriteFile(platform::DataPath("world.ini"), text);
  const std::string harvest = "BEGIN\nWAIT 1\n";
  fuzz::WriteFile(platform::DataPath("harvest.es"), std::vector<std::uint8_t>(harvest.begin(), harvest.end()));
  if (!modWorld_Init(0)) fuzz::Fail("the demo world.ini is unreadable: " + txtMessage_Text());
  if (!modItem_Init(0)) fuzz::Fail("the demo item.ini is unreadable: " + txtMessage_Text());
  g_settings = Settings;
  g_mapCells = Elevation_Map.Cells().size();
  g_demo = fuzz::ReadFolder(g_folder);
  return true;
}

// A start-up read under test must not size a map of any MAPSIZE the input
// names (a 32767 map takes gigabytes): it counts the sizing instead.
void CountSizing() { ++g_mapSized; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  const bool startup = (data[0] & 1) == 0;
  fuzz::Files files = g_demo;
  files["world.ini"] = std::vector<std::uint8_t>(data + 1, data + size);
  fuzz::LayDown(g_folder, files);
  Running();
  const Live before = Live::Now();

  if (startup) {
    Install_Core_Hooks();
    SettingsHooks hooks = Settings_Hooks();  // the game's, but for the sizing
    hooks.MapSized = &CountSizing;
    SetSettingsHooks(hooks);
    Settings_Init();  // as before the start-up read: MAPSIZE 0
    g_mapSized = 0;
  }
  const bool read = modWorld_Init(startup ? 0 : -1);
  if (startup) {
    Install_Core_Hooks();
    fuzz::Check(g_mapSized == (read ? 1 : 0), "a start-up read sized the map " + std::to_string(g_mapSized) + " times");
    fuzz::Check(!read || Settings.MAPSIZE >= 25, "a start-up read passed MAPSIZE=" + std::to_string(Settings.MAPSIZE));
    if (!read) {
      fuzz::Check(Settings.MAPSIZE == 0, "a failed start-up read fixed MAPSIZE");
      Settings = before.settings;  // the other parts of the running state are checked below
    }
  } else if (read) {
    fuzz::Check(Settings.MAPSIZE == g_settings.MAPSIZE && Settings.Sector_Count == g_settings.Sector_Count,
                "a reload changed the map size");
  }
  if (!read) {
    const std::string differs = Live::Now().Differs(before);
    fuzz::Check(differs.empty(), std::string("a failed read of world.ini changed ") + differs);
    fuzz::Check(fuzz::Logged("Error_modWorld_Init : "), "a failed read of world.ini logged no error line");
  }
  return 0;
}
