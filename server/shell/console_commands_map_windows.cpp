// The console's buttons for the full map and the terrain editor. The editor
// was a modal window; here it stays open between commands (`terrain ...`)
// while every other console command keeps working, until `terrain apply` or
// `terrain cancel` closes it. Each command that draws saves the editor's
// picture as terrainedit.bmp for the operator to look at.
#include <algorithm>
#include <cmath>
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

// Handles the `fullmap` and `terrain` console commands. Each `fullmap` builds a fresh
// FullMapWindow, sets its level, activates it and reports the picture's size. The terrain editor
// lives in one function-local optional that `terrain open` fills through cmdTerrain_Click. Every
// later `terrain` word goes through Editor_Command to the window's own click and key handlers,
// acting on the window's EditTerrain copy. After each dispatched command, Close_If_Hidden drops
// the editor once Apply or Cancel has hidden it. Paint and auto copy EditTerrain before the
// handler runs and compare afterwards, so the operator learns how many cells changed.
constexpr const char* kTerrainUsage =
    "terrain: terrain open|apply|cancel, terrain select NAME|N, terrain mode pencil|fill, terrain size N, "
    "terrain water on|off, terrain paint U V, terrain auto [H], terrain clear, terrain zoom, "
    "terrain scroll up|down|left|right";

// The one editor slot. It is empty while no editor is open, filled by cmdTerrain_Click and emptied
// by Close_If_Hidden. Being a function-local static, it outlives any single command, which is what
// lets the editor stay open between console lines.
std::optional<TerrainEditWindow>& Editor() {
  static std::optional<TerrainEditWindow> editor;
  return editor;
}

// under is 0 for the surface and -1 for the underground, as the two buttons below pass it.
// flgUnder is stored after Form_Load and before Form_Activate, whose drawing the report then
// describes; the reported size is read from picWorldMap after that drawing.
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

// A failed save is only reported. The command that drew still prints its own result, so the
// operator sees both lines.
void Save_Picture(const TerrainEditWindow& editor) {
  if (!editor.Picture1.Image.SaveBmp(platform::DataPath("terrainedit.bmp")))
    platform::ConsolePrint("terrain: terrainedit.bmp could not be written");
}

// The map's cells that a zoomed view from origin shows: a map smaller than
// the view ends before the view does.
std::string Shown_Cells(int origin) {
  // The last cell is cut at MAPSIZE and the first is raised to 0, because the origin can go
  // negative on a small map. With origin 0, MAPSIZE 40 and a span reaching past 40, the text is
  // "0..40".
  const int last = std::min(origin + kTerrainViewSpan, static_cast<int>(Settings.MAPSIZE));
  return std::to_string(std::max(origin, 0)) + ".." + std::to_string(last);
}

std::string View_Text(const TerrainEditWindow& editor) {
  // ckZoom.Value true means a zoomed view starting at ViewX, ViewY. The caption names what the
  // next `terrain zoom` does: "Zoom Out" while zoomed, "Zoom In" on the whole map, as the tests
  // show.
  if (!editor.ckZoom.Value) return "the whole map (" + editor.ckZoom.Caption + ")";
  return "cells " + Shown_Cells(editor.ViewX) + " x " + Shown_Cells(editor.ViewY) + " (" + editor.ckZoom.Caption + ")";
}

std::string Chosen_Text(const TerrainEditWindow& editor) {
  // Chosen_Terrain counts from 1, with 0 for none, so terrain t is list item t - 1. Terrain 1
  // reads as "terrain 1 GRASSLAND" from item 0.
  const int t = editor.Chosen_Terrain();
  if (t == 0) return "no terrain chosen";
  return "terrain " + std::to_string(t) + " " + editor.lstTerrain.Items[static_cast<std::size_t>(t - 1)];
}

// Counts differing bytes only over the shorter of the two vectors. An empty copy on either side
// therefore gives 0.
long long Changed_Cells(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  long long n = 0;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) n += before[i] != after[i] ? 1 : 0;
  return n;
}

// The list position of a terrain given by name or number; -1 for none.
int Terrain_Position(const TerrainEditWindow& editor, const std::string& which) {
  // A number must be whole and between 1 and the list's size. With GRASSLAND and ROCK listed, "2"
  // gives 1, while "3" or "1.5" give -1. A name is matched without regard to ASCII case, and the
  // first matching item wins if names repeat.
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

// Why a paint at the view's point (u, v) changed no cell: the map's edge
// (row and column 0 and MAPSIZE, where nobody walks) and what lies beyond it
// take no paint, and a cell that holds the terrain already does not change.
std::string Why_Nothing_Painted(const TerrainEditWindow& editor, int u, int v) {
  // This mirrors the handler's view-to-map offset: it adds the origin only when zoomed. Example: u
  // 45, v 5, origin 0 and MAPSIZE 40 give cell 45, 5, which is past the last paintable cell 39, so
  // the edge text is chosen.
  const int x = u + (editor.ckZoom.Value ? editor.ViewX : 0);
  const int y = v + (editor.ckZoom.Value ? editor.ViewY : 0);
  const int last = Settings.MAPSIZE - 1;
  if (x >= 1 && y >= 1 && x <= last && y <= last) return ": the cells there hold it already";
  return ": cell " + std::to_string(x) + ", " + std::to_string(y) +
         " is on the map's edge or off the map; the pencil paints cells 1 to " + std::to_string(last);
}

// Apply and Cancel leave the window hidden rather than destroyed. Resetting the optional here
// makes the next `terrain open` build a new editor, which starts from the live layer instead of an
// old copy.
void Close_If_Hidden() {
  if (Editor() && !Editor()->Visible) Editor().reset();
}

// One `terrain` command on the open editor; false for words it does not know.
bool Editor_Command(TerrainEditWindow& editor, const std::vector<std::string>& words) {
  // words is never empty here, because Terrain_Command handles an empty line first. Verbs and
  // keywords are compared in upper case, but names and sizes use the words as typed.
  const std::string verb = UCaseAscii(words[0]);
  const std::string what = words.size() > 1 ? UCaseAscii(words[1]) : "";
  if (verb == "APPLY" && words.size() == 1) {
    // The message is chosen after the click, from whether the window held a copy to write.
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
    // A multi-word name is joined again with single spaces, so any run of blanks between its words
    // counts as one.
    std::string name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
    const int position = Terrain_Position(editor, name);
    // An unknown terrain still returns true: it prints its own list, so the usage text is not
    // printed as well.
    if (position < 0) {
      std::string list;
      for (const std::string& item : editor.lstTerrain.Items) list += (list.empty() ? "" : ", ") + item;
      platform::ConsolePrint("terrain: no terrain " + name + "; the list: " + (list.empty() ? "(empty)" : list));
      return true;
    }
    // ListIndex is set first, and lstTerrain_Click then takes the choice from it as a real click
    // would.
    editor.lstTerrain.ListIndex = position;
    editor.lstTerrain_Click();
    platform::ConsolePrint("terrain: " + Chosen_Text(editor) + " chosen");
    return true;
  }
  // Only the mode flag changes; nothing is redrawn, so no picture is saved.
  if (verb == "MODE" && words.size() == 2 && (what == "PENCIL" || what == "FILL")) {
    editor.optFill = what == "FILL";
    platform::ConsolePrint(std::string("terrain: paint mode ") + (editor.optFill ? "Fill" : "Pencil"));
    return true;
  }
  if (verb == "SIZE" && words.size() == 2) {
    // A size must equal an item's text exactly, so "02" matches no item. The sizes printed on a
    // miss are fixed text, not read from Combo1.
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
    // The box's value is set before ckWater_Click, which redraws from it.
    editor.ckWater.Value = what == "ON";
    editor.ckWater_Click();
    Save_Picture(editor);
    platform::ConsolePrint(std::string("terrain: water ") + (editor.ckWater.Value ? "shown" : "hidden"));
    return true;
  }
  if (verb == "PAINT" && words.size() == 3) {
    // A point of the view, in its units: cells of the zoomed view or of the whole map.
    const long long span = std::llround(editor.Picture1.ScaleWidth);
    const auto u = platform::ConsoleWholeNumber(words[1], 0, span);
    const auto v = platform::ConsoleWholeNumber(words[2], 0, span);
    if (!u || !v) {
      platform::ConsolePrint("terrain: terrain paint U V, U and V whole numbers from 0 to " + std::to_string(span) +
                             " (the point of the view: " + View_Text(editor) + ")");
      return true;
    }
    const std::vector<std::uint8_t> before = editor.EditTerrain;
    // The move stores the pointer's point; the click then paints at that point. Without the move,
    // the click would use the previous position.
    editor.Picture1_MouseMove(0, 0, static_cast<double>(*u), static_cast<double>(*v));
    editor.Picture1_Click();
    Save_Picture(editor);
    const long long changed = Changed_Cells(before, editor.EditTerrain);
    std::string why;
    // The reason is looked for only when nothing changed, since a partial paint needs no
    // explanation.
    if (changed == 0) why = Why_Nothing_Painted(editor, static_cast<int>(*u), static_cast<int>(*v));
    platform::ConsolePrint("terrain: " + std::to_string(changed) + " cells painted with " + Chosen_Text(editor) + why);
    return true;
  }
  if (verb == "AUTO" && words.size() <= 2) {
    if (words.size() == 2) {
      // The ground's heights are 0 to 255, level ground at 100.
      if (!platform::ConsoleWholeNumber(words[1], -100, 155)) {
        platform::ConsolePrint("terrain: terrain auto [H], H the height above level ground, a whole number from -100 "
                               "to 155 (the box holds " + editor.txtAutoElevation.Text + ")");
        return true;
      }
      // The raw text goes into the box, and cmdAuto_Click reads it from there. Without H, the
      // box's current text (25 on a new editor) is used.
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
    // This clears only the editor's copy; the live layer changes only on Apply.
    editor.cmdClear_Click();
    Save_Picture(editor);
    platform::ConsolePrint("terrain: every cell of the copy is terrain 1 again");
    return true;
  }
  if (verb == "ZOOM" && words.size() == 1) {
    // The value is flipped before ckZoom_Click, which redraws and moves the view from it.
    editor.ckZoom.Value = !editor.ckZoom.Value;
    editor.ckZoom_Click();
    Save_Picture(editor);
    platform::ConsolePrint("terrain: the view shows " + View_Text(editor));
    return true;
  }
  if (verb == "SCROLL" && words.size() == 2) {
    // An unknown direction returns false, so the caller prints the usage. The key goes through
    // Form_KeyDown with shift 0, as a plain arrow press would. The origin it prints may be
    // negative; Shown_Cells clamps it for the view text.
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
  // An empty line prints the usage.
  const std::vector<std::string> words = platform::ConsoleWords(args);
  if (words.empty()) {
    platform::ConsolePrint(kTerrainUsage);
    return;
  }
  // `open` is the one word taken while no editor exists. A second open is refused inside
  // cmdTerrain_Click, which prints its own message and returns false.
  if (UCaseAscii(words[0]) == "OPEN" && words.size() == 1) {
    if (cmdTerrain_Click()) {
      // This is safe to dereference: a true result from cmdTerrain_Click means the slot was just
      // filled.
      const TerrainEditWindow& editor = *Editor();
      Save_Picture(editor);
      // An empty terrain list means no TERRAIN= records exist, so select and paint have nothing to
      // use.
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
  // Any word Editor_Command does not take prints the usage. The hidden-window check still runs
  // after every dispatched command.
  if (!Editor_Command(*Editor(), words)) platform::ConsolePrint(kTerrainUsage);
  Close_If_Hidden();
}

}  // namespace

void cmdFullMap_Click() { Show_Full_Map(0); }
void cmdFullUnderMap_Click() { Show_Full_Map(-1); }

// Returns true only when this call opened the editor; Terrain_Command relies on that before
// reading it. Form_Load runs once, right after the editor is constructed in place.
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
    // The argument is trimmed and uppercased: nothing draws the surface, "under" in any case draws
    // the underground, and anything else gets the hint.
    const std::string what = UCaseAscii(TrimBlanks(args));
    if (what.empty()) cmdFullMap_Click();
    else if (what == "UNDER") cmdFullUnderMap_Click();
    else platform::ConsolePrint("fullmap: fullmap draws the surface, fullmap under the underground");
  });
  platform::RegisterConsoleCommand("terrain", "terrain open: edit the terrain layer on a copy (terrain alone lists the editor's commands)",
                                   Terrain_Command);
}
