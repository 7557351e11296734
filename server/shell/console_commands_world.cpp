// The console's buttons for the world's content and the reports, the tribunal
// election and the connection list.
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "console/clear_content.h"
#include "console/client_list_window.h"
#include "console/fix_items.h"
#include "console/map_tools.h"
#include "console/world_map.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "modes/tribunal.h"
#include "platform/console_input.h"
#include "platform/console_model.h"
#include "players/store/player_export.h"
#include "players/store/top_ten.h"
#include "shell/console_commands.h"
#include "shell/console_confirm.h"
#include "world/water/surface_water.h"

namespace {

platform::ListBox& Name_List() { return platform::Console().ListBoxes["lstName"]; }

// The slot a line of lstName begins with: its leading digits, 0 without any.
int Leading_Number(const std::string& line) {
  int n = 0;
  for (const char c : line) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0 || n > 100000) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

constexpr const char* kMapUsage =
    "map: map mode NORMAL|SURFACE|AIR|RAIN|GROUND|ELEVATION|TERRAIN|FACTION, map tool lower|raise|level [N], "
    "map tool zoom, map click PX PY";

// "tool lower|raise|level [N]", "tool zoom" or "click PX PY"; false for any other words.
bool Map_Tool_Command(const std::string& args) {
  const std::vector<std::string> words = platform::ConsoleWords(args);
  if (words.size() < 2) return false;
  const std::string verb = UCaseAscii(words[0]);
  const std::string what = UCaseAscii(words[1]);
  if (verb == "TOOL") {
    if (what == "ZOOM" && words.size() == 2) {
      platform::Console().SelectOption("optZoomIn");
      return true;
    }
    if (words.size() > 3) return false;
    // The number is the answer to the button's question; without one the box's default stands.
    const std::optional<std::string> answer = words.size() == 3 ? words[2] : std::string("10");
    if (what == "LOWER") optMapLower_Click(answer);
    else if (what == "RAISE") optMapRaise_Click(answer);
    else if (what == "LEVEL") optMapLevel_Click(answer);
    else return false;
    return true;
  }
  if (verb == "CLICK" && words.size() == 3 && IsNumeric(words[1]) && IsNumeric(words[2])) {
    picWorldMap_MouseMove(1, 0, ParseNumber(words[1]), ParseNumber(words[2]));
    picWorldMap_Click();
    return true;
  }
  return false;
}

}  // namespace

void cmdClearContent_Click() {
  if (!Operator_Confirms("CLEAR MAP content?")) return;
  // The button has no error line of its own; a failure still must not reach the event loop.
  Guard("cmdClearContent_Click", [] { Clear_Map_Content(); });
}

void cmdLevelWater_Click(const std::string& answer) {
  GuardWith([](const std::string& d) { return "Error_cmdLevelWater_Click : " + d; }, [&] {
    const std::int16_t level = CInt16(ParseNumber(answer));
    modWorld_Level_Water(level);
    picWorldMap_Paint();
  });
}

void cmdDeepenOcean_Click() {
  GuardWith([](const std::string& d) { return "Error_cmdDeepenOcean_Click : " + d; }, [] {
    if (!Operator_Confirms("Deepen Ocean?")) return;
    modWorld_Deepen_Ocean();
  });
}

void cmdTopTen_Click() {
  GuardWith(FixedLine("Error_cmdTopTen_Click"), [] { modPlayer_TopTen(); });
}

void cmdExportPlayers_Click() { modPlayer_Export(); }

void cmdTribunal_Click() {
  if (Settings.TRIBUNALRULES != 0) modTribunal_Process();
}

void cmdDisconnect_Click() {
  GuardWith(FixedLine("Error: cmdDisconnect_Click"), [] {
    const platform::ListBox& list = Name_List();
    if (list.ListIndex < 0 || list.ListIndex >= static_cast<int>(list.Items.size())) return;
    // The close rebuilds the list: the line is kept for the log first.
    const std::string line = list.Items[static_cast<std::size_t>(list.ListIndex)];
    const int slot = Leading_Number(line);
    if (slot < 1 || slot > kMaxConnections) return;
    Winsock1_Close(static_cast<std::int16_t>(slot));
    Add_Log("Client " + line + " was forcefully disconnected.");
  });
}

void cmdRedrawMap_Click() { picWorldMap_Paint(); }

void cmdClientList_Click(const std::string& search) {
  ClientListWindow_Init();
  if (search.empty()) {
    frmClientList_Load();
  } else {
    frmClientList.txtSearch = search;
    cmdSearch_Click();
  }
  for (const std::string& line : frmClientList.List1) platform::ConsolePrint(line);
  platform::ConsolePrint("clients: " + std::to_string(frmClientList.List1.size()) + " listed");
}

void Register_World_Console_Commands() {
  platform::RegisterConsoleCommand("clear-content", "clear the items off unclaimed land, pack the rest (asks first)",
                                   [](const std::string&) { cmdClearContent_Click(); });
  platform::RegisterConsoleCommand("level-water", "level-water N: lay the sea at altitude N", [](const std::string& args) {
    const std::string answer = TrimBlanks(args);
    if (answer.empty()) {
      platform::ConsolePrint("level-water: give the altitude to level to, e.g. level-water 1");
      return;
    }
    cmdLevelWater_Click(answer);
  });
  platform::RegisterConsoleCommand("deepen-ocean", "dig the sea deeper and level it again (asks first)",
                                   [](const std::string&) { cmdDeepenOcean_Click(); });
  platform::RegisterConsoleCommand("fix-items", "repair the item records and the map's item cells",
                                   [](const std::string&) { cmdFixItems_Click(); });
  platform::RegisterConsoleCommand("top-ten", "write the strongest stored characters to TopTen.txt",
                                   [](const std::string&) { cmdTopTen_Click(); });
  platform::RegisterConsoleCommand("export-players", "write every stored character to player.csv",
                                   [](const std::string&) { cmdExportPlayers_Click(); });
  platform::RegisterConsoleCommand("trib", "choose the tribunal again (with TRIBUNALRULES)",
                                   [](const std::string&) { cmdTribunal_Click(); });
  platform::RegisterConsoleCommand("who", "list the connections", [](const std::string&) {
    const platform::ListBox& list = Name_List();
    if (list.Items.empty()) platform::ConsolePrint("who: nobody is connected");
    for (const std::string& line : list.Items) platform::ConsolePrint(line);
  });
  platform::RegisterConsoleCommand("disconnect", "disconnect SLOT: close the connection of that slot",
                                   [](const std::string& args) {
    const std::string slot = TrimBlanks(args);
    platform::ListBox& list = Name_List();
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
      const std::string& line = list.Items[i];
      if (!slot.empty() && line.compare(0, slot.size() + 1, slot + "-") == 0) {
        list.ListIndex = static_cast<int>(i);
        cmdDisconnect_Click();
        return;
      }
    }
    platform::ConsolePrint("disconnect: give the slot of a connection that `who` lists, e.g. disconnect 3");
  });
  platform::RegisterConsoleCommand("clients", "clients [TEXT]: list the stored accounts, or those whose line holds TEXT",
                                   [](const std::string& args) { cmdClientList_Click(TrimBlanks(args)); });
  platform::RegisterConsoleCommand(
      "map", "map mode NORMAL|SURFACE|AIR|RAIN|GROUND|ELEVATION|TERRAIN|FACTION: draw the world map so; "
             "map tool lower|raise|level [N] or map tool zoom: choose the panel's tool; map click PX PY: use it",
      [](const std::string& args) {
        const std::string words = UCaseAscii(TrimBlanks(args));
        if (words.rfind("TOOL ", 0) == 0 || words.rfind("CLICK ", 0) == 0) {
          if (Map_Tool_Command(TrimBlanks(args))) return;
        }
        if (words.rfind("MODE ", 0) == 0) {
          const std::string mode = TrimBlanks(words.substr(5));
          for (const MapDisplayOption& o : kMapDisplayOptions) {
            if (UCaseAscii(o.Caption) == mode) {
              optMapDisplay_Click(o.Name);
              return;
            }
          }
        }
        platform::ConsolePrint(kMapUsage);
      });
  platform::RegisterConsoleCommand("redraw", "draw the world map again (world.bmp, worldx.bmp)",
                                   [](const std::string&) { cmdRedrawMap_Click(); });
}
