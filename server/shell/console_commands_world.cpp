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
#include "core/transport/socket_port.h"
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

// The console's lstName box is looked up by name through the console model on every call, so
// callers see the current list.
platform::ListBox& Name_List() { return platform::Console().ListBoxes["lstName"]; }

// The slot a line of lstName begins with: its leading digits, 0 without any.
int Leading_Number(const std::string& line) {
  int n = 0;
  for (const char c : line) {
    // Stopping once n passes 100000 caps n near one million, so a long run of digits cannot
    // overflow the int.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0 || n > 100000) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The usage line printed for any `map` words that neither the tool parser nor the mode lookup
// accepts.
constexpr const char* kMapUsage =
    "map: map mode NORMAL|SURFACE|AIR|RAIN|GROUND|ELEVATION|TERRAIN|FACTION, map tool lower|raise|level [N], "
    "map tool zoom, map click PX PY";
// The brushes' amount: steps of a byte-high ground, or cells each way.
constexpr long long kMaxBrush = 255;
constexpr const char* kBrushUsage =
    "map: map tool lower|raise|level N, N a whole number from 1 to 255 (10 when left out)";

constexpr const char* kLevelWaterUsage =
    "level-water: level-water N lays the sea at height 100 + N, N a whole number from 0 to 155";
constexpr long long kMaxWaterLevel = 155;  // the sea at height 255, the top of the ground

std::string Cell_Text(const MapClickResult& r) {
  return "cell " + std::to_string(r.CellX) + ", " + std::to_string(r.CellY);
}

// MapEditDelta is read here because the tool's handler stored the amount there when the tool was
// chosen. It is steps for lower and raise, and cells each way for level.
void Map_Click_Answer(const MapClickResult& r) {
  const std::string delta = std::to_string(MapEditDelta);
  switch (r.What) {
    case MapClick::NotNormalMode:
      platform::ConsolePrint("map: the tools work only on the NORMAL map: map mode normal first; nothing changed");
      return;
    case MapClick::NoTool:
      platform::ConsolePrint(
          "map: no tool is chosen (map tool lower|raise|level [N] or map tool zoom); nothing changed");
      return;
    case MapClick::OffTheMap:
      platform::ConsolePrint("map: the click falls off the map (" + Cell_Text(r) + "); nothing changed");
      return;
    case MapClick::Lowered:
      platform::ConsolePrint("map: the ground around " + Cell_Text(r) + " is lowered by " + delta + " steps");
      return;
    case MapClick::Raised:
      platform::ConsolePrint("map: the ground around " + Cell_Text(r) + " is raised by " + delta + " steps");
      return;
    case MapClick::Levelled:
      platform::ConsolePrint("map: the ground within " + delta + " cells of " + Cell_Text(r) + " is levelled");
      return;
    case MapClick::ZoomedIn:
      platform::ConsolePrint("map: world.bmp shows the cells around " + Cell_Text(r));
      return;
  }
}

// "tool lower|raise|level [N]", "tool zoom" or "click PX PY"; false for any other words.
bool Map_Tool_Command(const std::string& args) {
  // Fewer than two words returns false, so "map tool" alone ends in the usage line.
  const std::vector<std::string> words = platform::ConsoleWords(args);
  if (words.size() < 2) return false;
  const std::string verb = UCaseAscii(words[0]);
  const std::string what = UCaseAscii(words[1]);
  if (verb == "TOOL") {
    if (what == "ZOOM" && words.size() == 2) {
      // Choosing zoom only selects the panel's option; no amount is asked for.
      platform::Console().SelectOption("optZoomIn");
      platform::ConsolePrint("map: the tool is Zoom; map click PX PY shows the cells around that point");
      return true;
    }
    // A fourth word makes the line unknown, and the caller prints the usage.
    if (words.size() > 3) return false;
    const char* caption = what == "LOWER" ? "Lower" : what == "RAISE" ? "Raise" : what == "LEVEL" ? "Level" : nullptr;
    if (caption == nullptr) return false;
    // The number is the answer to the button's question; without one the box's default stands.
    const std::string answer = words.size() == 3 ? words[2] : std::string("10");
    // An amount outside 1 to 255 prints the brush usage but returns true, so the caller does not
    // also print kMapUsage.
    if (!platform::ConsoleWholeNumber(answer, 1, kMaxBrush)) {
      platform::ConsolePrint(kBrushUsage);
      return true;
    }
    if (what == "LOWER") optMapLower_Click(answer);
    else if (what == "RAISE") optMapRaise_Click(answer);
    else optMapLevel_Click(answer);
    // The amount shown is read back from MapEditDelta after the handler ran, not taken from the
    // typed text.
    platform::ConsolePrint(std::string("map: the tool is ") + caption + ", " + std::to_string(MapEditDelta) +
                           (what == "LEVEL" ? " cells each way" : " steps") + "; map click PX PY uses it");
    return true;
  }
  if (verb == "CLICK" && words.size() == 3) {
    // Points are panel pixels from 0 to kWorldMapPixels - 1, checked before anything moves.
    const auto px = platform::ConsoleWholeNumber(words[1], 0, kWorldMapPixels - 1);
    const auto py = platform::ConsoleWholeNumber(words[2], 0, kWorldMapPixels - 1);
    if (!px || !py) {
      platform::ConsolePrint("map: map click PX PY, PX and PY whole numbers from 0 to " +
                             std::to_string(kWorldMapPixels - 1) + " (pixels of the panel)");
      return true;
    }
    // The move with button 1 sets the point, and picWorldMap_Click then acts there and returns the
    // result that is reported.
    picWorldMap_MouseMove(1, 0, static_cast<double>(*px), static_cast<double>(*py));
    Map_Click_Answer(picWorldMap_Click());
    return true;
  }
  return false;
}

// Open connections without an account: in the handshake, which the name
// list leaves out, or waiting for the logon.
int Connections_Not_Logged_On() {
  // Walks slots 1 to kMaxConnections. Closed sockets and named records are skipped, and a record
  // is counted when its state lies from ClientAwaitingVersion to ClientAwaitingLogon, inclusive.
  int n = 0;
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (Winsock1().State(i) == platform::SocketState::Closed || !c.ClientName.Trimmed().empty()) continue;
    if (c.ClientState >= ClientAwaitingVersion && c.ClientState <= ClientAwaitingLogon) ++n;
  }
  return n;
}

// The client list's line of a record whose account was deleted (or never
// written): no name, nothing to list.
bool Names_No_Account(const std::string& line) { return line.rfind("U:  -  P:", 0) == 0; }

}  // namespace

void cmdClearContent_Click() {
  // A declined confirmation returns before anything is cleared.
  if (!Operator_Confirms("CLEAR MAP content?")) return;
  // The button has no error line of its own; a failure still must not reach the event loop.
  Guard("cmdClearContent_Click", [] {
    const ClearedContent done = Clear_Map_Content();
    platform::ConsolePrint("clear-content: " + std::to_string(done.Removed) + " items taken off unclaimed land, " +
                           std::to_string(done.Kept) + " items of claimed land kept");
  });
}

void cmdLevelWater_Click(const std::string& answer) {
  // N runs from 0 to 155 and the sea is laid at 100 + N, so "1" lays it at 101 and "155" at 255.
  const auto level = platform::ConsoleWholeNumber(answer, 0, kMaxWaterLevel);
  if (!level) {
    platform::ConsolePrint(kLevelWaterUsage);
    return;
  }
  GuardWith([](const std::string& d) { return "Error_cmdLevelWater_Click : " + d; }, [&] {
    const bool laid = modWorld_Level_Water(static_cast<std::int16_t>(*level));
    // The map is redrawn whether or not the sea was laid, so world.bmp matches the water either
    // way.
    picWorldMap_Paint();
    const std::string height = std::to_string(*level + 100);
    platform::ConsolePrint(laid ? "level-water: the sea is laid at height " + height
                                : "level-water: the sea could not be laid at height " + height + "; the water stays");
  });
}

void cmdDeepenOcean_Click() {
  GuardWith([](const std::string& d) { return "Error_cmdDeepenOcean_Click : " + d; }, [] {
    // Unlike clear-content, the question is asked inside the guard, so a failure while asking is
    // also caught.
    if (!Operator_Confirms("Deepen Ocean?")) return;
    const bool laid = modWorld_Deepen_Ocean();
    platform::ConsolePrint(laid ? "deepen-ocean: the sea bed is dug deeper and the sea laid again"
                                : "deepen-ocean: the sea could not be laid again (see the line above)");
  });
}

void cmdTopTen_Click() {
  GuardWith(FixedLine("Error_cmdTopTen_Click"), [] {
    platform::ConsolePrint(modPlayer_TopTen() ? "top-ten: TopTen.txt written"
                                              : "top-ten: TopTen.txt could not be written (see the line above)");
  });
}

void cmdExportPlayers_Click() {
  // A negative count means the file could not be written; otherwise it is the number of characters
  // written.
  const long long written = modPlayer_Export();
  if (written < 0) {
    platform::ConsolePrint("export-players: player.csv could not be written (see the line above)");
  } else {
    platform::ConsolePrint("export-players: player.csv written, " + std::to_string(written) + " characters");
  }
}

void cmdTribunal_Click() {
  // With TRIBUNALRULES at 0, nothing is processed; only the hint is printed.
  if (Settings.TRIBUNALRULES != 0) modTribunal_Process();
  else platform::ConsolePrint("trib: TRIBUNALRULES is off in world.ini: there is no tribunal to choose");
}

void cmdDisconnect_Click() {
  GuardWith(FixedLine("Error: cmdDisconnect_Click"), [] {
    const platform::ListBox& list = Name_List();
    // With no selected line, or an index past the list, nothing is closed.
    if (list.ListIndex < 0 || list.ListIndex >= static_cast<int>(list.Items.size())) return;
    // The close rebuilds the list: the line is kept for the log first.
    const std::string line = list.Items[static_cast<std::size_t>(list.ListIndex)];
    const int slot = Leading_Number(line);
    // A line without a leading slot gives 0, and that or any number beyond kMaxConnections closes
    // nothing.
    if (slot < 1 || slot > kMaxConnections) return;
    Winsock1_Close(static_cast<std::int16_t>(slot));
    Add_Log("Client " + line + " was forcefully disconnected.");
  });
}

void cmdRedrawMap_Click() {
  picWorldMap_Paint();
  platform::ConsolePrint("redraw: world.bmp and worldx.bmp drawn again");
}

void cmdClientList_Click(const std::string& search) {
  // The window is reset first. An empty search loads every account; otherwise the text is stored
  // before cmdSearch_Click so the search reads it.
  ClientListWindow_Init();
  if (search.empty()) {
    frmClientList_Load();
  } else {
    frmClientList.txtSearch = search;
    cmdSearch_Click();
  }
  std::size_t listed = 0;
  for (const std::string& line : frmClientList.List1) {
    // Lines of deleted or never-written accounts are neither printed nor counted.
    if (Names_No_Account(line)) continue;
    platform::ConsolePrint(line);
    ++listed;
  }
  platform::ConsolePrint("clients: " + std::to_string(listed) + " listed");
}

void Register_World_Console_Commands() {
  platform::RegisterConsoleCommand("clear-content", "clear the items off unclaimed land, pack the rest (asks first)",
                                   [](const std::string&) { cmdClearContent_Click(); });
  platform::RegisterConsoleCommand("level-water", "level-water N: lay the sea at altitude N", [](const std::string& args) {
    // An empty altitude is handled here, so cmdLevelWater_Click only ever checks a typed value.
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
    for (const std::string& line : list.Items) platform::ConsolePrint(line);
    // The list names accounts; a connection in the handshake or at the logon
    // is open all the same.
    const int strangers = Connections_Not_Logged_On();
    // "nobody is connected" is printed only when the list is empty and no connection is still in
    // the handshake or at the logon.
    if (strangers > 0) {
      platform::ConsolePrint("who: " + std::to_string(strangers) +
                             (strangers == 1 ? " connection has" : " connections have") + " not logged on");
    } else if (list.Items.empty()) {
      platform::ConsolePrint("who: nobody is connected");
    }
  });
  platform::RegisterConsoleCommand("disconnect", "disconnect SLOT: close the connection of that slot",
                                   [](const std::string& args) {
    const std::string slot = TrimBlanks(args);
    platform::ListBox& list = Name_List();
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
      const std::string& line = list.Items[i];
      // The slot is matched with its hyphen, so "3" selects a line starting "3-" but not one
      // starting "31-". The line is selected first because cmdDisconnect_Click works on the
      // selection. An empty slot matches nothing.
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
        // The uppercased copy is used only for the prefix tests. Map_Tool_Command gets the trimmed
        // words as typed and does its own case folding. When it rejects them, the line falls
        // through to the mode check and then to the usage.
        const std::string words = UCaseAscii(TrimBlanks(args));
        if (words.rfind("TOOL ", 0) == 0 || words.rfind("CLICK ", 0) == 0) {
          if (Map_Tool_Command(TrimBlanks(args))) return;
        }
        if (words.rfind("MODE ", 0) == 0) {
          // The text after "MODE " is compared with each option's uppercased caption, but
          // optMapDisplay_Click receives the option's name.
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
