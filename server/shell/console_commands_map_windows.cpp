// The console's buttons for the full map and the terrain editor. The editor
// was a modal window; here it stays open between commands (`terrain ...`)
// while every other console command keeps working, until `terrain apply` or
// `terrain cancel` closes it. Each command that draws saves the editor's
// picture as terrainedit.bmp for the operator to look at.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "console/full_map_window.h"
#include "console/terrain_edit_window.h"
#include "core/settings/settings.h"
#include "platform/console_input.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "shell/console_commands.h"

namespace {

constexpr const char* kTerrainUsage =
    "terrain: terrain open|apply|cancel, terrain select NAME|N, terrain mode pencil|fill, terrain size N, "
    "terrain water on|off, terrain paint U V, terrain auto [H], terrain clear, terrain zoom, "
    "terrain scroll up|down|left|right";

std::optional<TerrainEditWindow>& Editor() {
  static std::optional<TerrainEditWindow> editor;
  return editor;
}

void Show_Full_Map(std::int16_t under) {
  platform::Yield_Events();
  FullMapWindow window;
  window.Form_Load();
  window.flgUnder = under;
  window.Form_Activate();
  platform::ConsolePrint("fullmap: fullworld.bmp and fullworldx.bmp written, " +
                         std::to_string(window.picWorldMap.Width()) + " x " +
                         std::to_string(window.picWorldMap.Height()) + " pixels of the " +
                         (under != 0 ? "underground" : "surface"));
}

void Save_Picture(const TerrainEditWindow& editor) {
  if (!editor.Picture1.Image.SaveBmp(platform::DataPath("terrainedit.bmp")))
    platform::ConsolePrint("terrain: terrainedit.bmp could not be written");
}

std::string View_Text(const TerrainEditWindow& editor) {
  if (!editor.ckZoom.Value) return "the whole map (" + editor.ckZoom.Caption + ")";
  return "cells " + std::to_string(editor.ViewX) + ".." + std::to_string(editor.ViewX + 400) + " x " +
         std::to_string(editor.ViewY) + ".." + std::to_string(editor.ViewY + 400) + " (" + editor.ckZoom.Caption + ")";
}

std::string Chosen_Text(const TerrainEditWindow& editor) {
  const int t = editor.Chosen_Terrain();
  if (t == 0) return "no terrain chosen";
  return "terrain " + std::to_string(t) + " " + editor.lstTerrain.Items[static_cast<std::size_t>(t - 1)];
}

long long Changed_Cells(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  long long n = 0;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) n += before[i] != after[i] ? 1 : 0;
  return n;
}

// The list position of a terrain given by name or number; -1 for none.
int Terrain_Position(const TerrainEditWindow& editor, const std::string& which) {
  const auto& items = editor.lstTerrain.Items;
  if (IsNumeric(which)) {
    const double n = ParseNumber(which);
    if (n >= 1 && n <= static_cast<double>(items.size()) && n == static_cast<int>(n)) return static_cast<int>(n) - 1;
    return -1;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (UCaseAscii(items[i]) == UCaseAscii(which)) return static_cast<int>(i);
  }
  return -1;
}

void Close_If_Hidden() {
  if (Editor() && !Editor()->Visible) Editor().reset();
}

// One `terrain` command on the open editor; false for words it does not know.
bool Editor_Command(TerrainEditWindow& editor, const std::vector<std::string>& words) {
  const std::string verb = UCaseAscii(words[0]);
  const std::string what = words.size() > 1 ? UCaseAscii(words[1]) : "";
  if (verb == "APPLY" && words.size() == 1) {
    editor.cmdApply_Click();
    platform::ConsolePrint(editor.EditTerrain.empty() ? "terrain: the editor holds no copy; nothing was written"
                                                       : "terrain: the changes are applied to the world");
    return true;
  }
  if (verb == "CANCEL" && words.size() == 1) {
    editor.cmdClose_Click();
    platform::ConsolePrint("terrain: the changes are discarded");
    return true;
  }
  if (verb == "SELECT" && words.size() >= 2) {
    std::string name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
    const int position = Terrain_Position(editor, name);
    if (position < 0) {
      std::string list;
      for (const std::string& item : editor.lstTerrain.Items) list += (list.empty() ? "" : ", ") + item;
      platform::ConsolePrint("terrain: no terrain " + name + "; the list: " + (list.empty() ? "(empty)" : list));
      return true;
    }
    editor.lstTerrain.ListIndex = position;
    editor.lstTerrain_Click();
    platform::ConsolePrint("terrain: " + Chosen_Text(editor) + " chosen");
    return true;
  }
  if (verb == "MODE" && words.size() == 2 && (what == "PENCIL" || what == "FILL")) {
    editor.optFill = what == "FILL";
    platform::ConsolePrint(std::string("terrain: paint mode ") + (editor.optFill ? "Fill" : "Pencil"));
    return true;
  }
  if (verb == "SIZE" && words.size() == 2) {
    for (std::size_t i = 0; i < editor.Combo1.Items.size(); ++i) {
      if (editor.Combo1.Items[i] != words[1]) continue;
      editor.Combo1.ListIndex = static_cast<int>(i);
      platform::ConsolePrint("terrain: pencil size " + words[1]);
      return true;
    }
    platform::ConsolePrint("terrain: the pencil sizes are 1 to 10, 15, 20, 25, 30, 35, 40, 45 and 50");
    return true;
  }
  if (verb == "WATER" && words.size() == 2 && (what == "ON" || what == "OFF")) {
    editor.ckWater.Value = what == "ON";
    editor.ckWater_Click();
    Save_Picture(editor);
    platform::ConsolePrint(std::string("terrain: water ") + (editor.ckWater.Value ? "shown" : "hidden"));
    return true;
  }
  if (verb == "PAINT" && words.size() == 3 && IsNumeric(words[1]) && IsNumeric(words[2])) {
    const std::vector<std::uint8_t> before = editor.EditTerrain;
    editor.Picture1_MouseMove(0, 0, ParseNumber(words[1]), ParseNumber(words[2]));
    editor.Picture1_Click();
    Save_Picture(editor);
    platform::ConsolePrint("terrain: " + std::to_string(Changed_Cells(before, editor.EditTerrain)) +
                           " cells painted with " + Chosen_Text(editor));
    return true;
  }
  if (verb == "AUTO" && words.size() <= 2) {
    if (words.size() == 2) {
      if (!IsNumeric(words[1])) {
        platform::ConsolePrint("terrain: terrain auto [H], H the height above level ground (the box holds " +
                               editor.txtAutoElevation.Text + ")");
        return true;
      }
      editor.txtAutoElevation.Text = words[1];
    }
    const std::vector<std::uint8_t> before = editor.EditTerrain;
    if (!editor.cmdAuto_Click()) {
      platform::ConsolePrint("terrain: the height box holds no number: terrain auto H sets it");
      return true;
    }
    Save_Picture(editor);
    platform::ConsolePrint("terrain: " + std::to_string(Changed_Cells(before, editor.EditTerrain)) +
                           " cells of the high ground marked with " + Chosen_Text(editor));
    return true;
  }
  if (verb == "CLEAR" && words.size() == 1) {
    editor.cmdClear_Click();
    Save_Picture(editor);
    platform::ConsolePrint("terrain: every cell of the copy is terrain 1 again");
    return true;
  }
  if (verb == "ZOOM" && words.size() == 1) {
    editor.ckZoom.Value = !editor.ckZoom.Value;
    editor.ckZoom_Click();
    Save_Picture(editor);
    platform::ConsolePrint("terrain: the view shows " + View_Text(editor));
    return true;
  }
  if (verb == "SCROLL" && words.size() == 2) {
    std::int16_t key = 0;
    if (what == "UP") key = kKeyUp;
    else if (what == "DOWN") key = kKeyDown;
    else if (what == "LEFT") key = kKeyLeft;
    else if (what == "RIGHT") key = kKeyRight;
    else return false;
    editor.Form_KeyDown(key, 0);
    Save_Picture(editor);
    platform::ConsolePrint("terrain: the view starts at cell " + std::to_string(editor.ViewX) + ", " +
                           std::to_string(editor.ViewY) + "; it shows " + View_Text(editor));
    return true;
  }
  return false;
}

void Terrain_Command(const std::string& args) {
  const std::vector<std::string> words = platform::ConsoleWords(args);
  if (words.empty()) {
    platform::ConsolePrint(kTerrainUsage);
    return;
  }
  if (UCaseAscii(words[0]) == "OPEN" && words.size() == 1) {
    if (cmdTerrain_Click()) {
      const TerrainEditWindow& editor = *Editor();
      Save_Picture(editor);
      if (editor.lstTerrain.Items.empty()) {
        platform::ConsolePrint("terrain: the editor is open, but no TERRAIN= record is defined: nothing can be painted");
      } else {
        platform::ConsolePrint("terrain: the editor is open on " + View_Text(editor) + ", " + Chosen_Text(editor) +
                               ", pencil size 1; the picture is terrainedit.bmp");
      }
    }
    return;
  }
  if (!Editor()) {
    platform::ConsolePrint("terrain: no editor is open: terrain open opens it");
    return;
  }
  if (!Editor_Command(*Editor(), words)) platform::ConsolePrint(kTerrainUsage);
  Close_If_Hidden();
}

}  // namespace

void cmdFullMap_Click() { Show_Full_Map(0); }
void cmdFullUnderMap_Click() { Show_Full_Map(-1); }

bool cmdTerrain_Click() {
  if (Editor()) {
    platform::ConsolePrint("terrain: the editor is open already: terrain apply or terrain cancel closes it");
    return false;
  }
  Editor().emplace();
  Editor()->Form_Load();
  return true;
}

void Register_Map_Window_Console_Commands() {
  platform::RegisterConsoleCommand("fullmap", "fullmap [under]: draw the whole surface (or underground) into fullworld.bmp and fullworldx.bmp",
                                   [](const std::string& args) {
    const std::string what = UCaseAscii(TrimBlanks(args));
    if (what.empty()) cmdFullMap_Click();
    else if (what == "UNDER") cmdFullUnderMap_Click();
    else platform::ConsolePrint("fullmap: fullmap draws the surface, fullmap under the underground");
  });
  platform::RegisterConsoleCommand("terrain", "terrain open: edit the terrain layer on a copy (terrain alone lists the editor's commands)",
                                   Terrain_Command);
}
