#include "console/terrain_edit_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_rights.h"
#include "platform/event_loop.h"
#include "world/terrain/background_all.h"
#include "world/world_maps.h"

namespace {

using platform::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr int kFillBudget = 1000;
constexpr int kYieldEveryColumns = 20;

auto Line_Of(const char* name) {
  return [name](const std::string& d) { return std::string(name) + " : " + d; };
}

// Map_Check for any int: the brush and the fill reach past the 16-bit range
// near a far pointer.
bool Inside(int x, int y) {
  if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) return false;
  return Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0) != 0;
}

const TerrainType& Terrain_Record(int t) { return Settings.TerrainTypes.at(static_cast<std::size_t>(t)); }

// The record's colour, each part held to a byte.
Rgb Map_Colour(const TerrainType& type) {
  auto part = [](std::int16_t v) { return static_cast<std::uint8_t>(std::clamp<int>(v, 0, 255)); };
  return Rgb{part(type.Red), part(type.Green), part(type.Blue)};
}

}  // namespace

void TerrainPicture::PSet(double u, double v, Rgb colour) {
  if (ScaleWidth == 0 || ScaleHeight == 0) return;
  Image.SetPixel(static_cast<int>(std::floor(u * kPixels / ScaleWidth)),
                 static_cast<int>(std::floor(v * kPixels / ScaleHeight)), colour);
}

std::size_t TerrainEditWindow::Index(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(x);
}

bool TerrainEditWindow::Has_Cell(int x, int y) const { return x >= 0 && y >= 0 && x < side_ && y < side_; }

std::uint8_t TerrainEditWindow::Edit_Cell(int x, int y) const { return Has_Cell(x, y) ? EditTerrain[Index(x, y)] : 0; }

void TerrainEditWindow::Set_Cell(int x, int y, std::uint8_t terrain) {
  if (Has_Cell(x, y)) EditTerrain[Index(x, y)] = terrain;
}

void TerrainEditWindow::Form_Load() {
  GuardWith(Line_Of("Error_load"), [this] {
    lstTerrain.Clear();
    for (std::size_t i = 1; i < Settings.TerrainTypes.size(); ++i) {
      if (!Settings.TerrainTypes[i].Name.empty()) lstTerrain.AddItem(Settings.TerrainTypes[i].Name);
    }
    if (lstTerrain.Items.empty()) RaiseError(ErrorKind::InvalidArgument, "Invalid property value");
    lstTerrain.ListIndex = 0;
    lstTerrain_Click();

    Combo1.Clear();
    for (const char* size : kPencilSizes) Combo1.AddItem(size);
    Combo1.ListIndex = 0;

    const int mapSize = Settings.MAPSIZE;
    side_ = mapSize + 1;
    EditTerrain.assign(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_), 1);
    for (int x = 0; x <= mapSize; ++x) {
      for (int y = 0; y <= mapSize; ++y) {
        const std::uint8_t t = Terrain_Map.at(x, y);
        EditTerrain[Index(x, y)] = t == 0 ? 1 : t;
      }
    }

    ViewX = ViewY = 0;
    Picture1.Scale(kTerrainViewSpan, kTerrainViewSpan);
    ckZoom.Value = true;
    ckZoom_Click();
  });
}

void TerrainEditWindow::lstTerrain_Click() {
  const int t = Chosen_Terrain();
  if (t == 0) return;
  Picture2 = Map_Colour(Terrain_Record(t));
}

void TerrainEditWindow::Picture1_MouseMove(std::int16_t button, std::int16_t, double x, double y) {
  // A position that does not fit 16 bits leaves its field as it was.
  try {
    EditMouseX = CInt16(x);
  } catch (...) {
  }
  try {
    EditMouseY = CInt16(y);
  } catch (...) {
  }
  if (button != 0) Picture1_Click();  // dragging paints
}

void TerrainEditWindow::Picture1_Click() {
  GuardWith(Line_Of("Error_Picture1_Click"), [this] {
    const int t = Chosen_Terrain();
    if (t == 0) return;
    if (optFill) {
      Fill();
      return;
    }
    const int r = static_cast<int>(RoundHalfEven(ParseNumber(Combo1.Items.at(static_cast<std::size_t>(Combo1.ListIndex)))));
    const bool zoomed = ckZoom.Value;
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        if (!((2.0 * r) * 0.8 > std::abs(dx) + std::abs(dy))) continue;
        const int x = EditMouseX + dx + (zoomed ? ViewX : 0);
        const int y = EditMouseY + dy + (zoomed ? ViewY : 0);
        if (!Inside(x, y) || !Has_Cell(x, y)) continue;
        Set_Cell(x, y, static_cast<std::uint8_t>(t));
        Paint_Spot(x, y);
      }
    }
  });
}

// Depth first in the order right, left, down, up, as the recursive form of
// the fill visits them; an explicit stack keeps a large fill off the call
// stack. Every cell is checked when it is taken from the stack, so the cells
// a branch filled stop the branches after it exactly as before. The budget
// is shared: at most 999 cells change.
void TerrainEditWindow::Fill() {
  GuardWith(Line_Of("Error_frmTerrainEdit_Fill"), [this] {
    const int t = Chosen_Terrain();
    const bool zoomed = ckZoom.Value;
    int budget = kFillBudget;
    std::vector<std::pair<int, int>> pending{
        {EditMouseX + (zoomed ? ViewX : 0), EditMouseY + (zoomed ? ViewY : 0)}};
    while (!pending.empty()) {
      const int x = pending.back().first;
      const int y = pending.back().second;
      pending.pop_back();
      bool spread = false;
      GuardWith(Line_Of("Error_frmTerrainEdit_FillHelper"), [&] {
        if (!Inside(x, y) || !Has_Cell(x, y)) return;
        if (Edit_Cell(x, y) == t) return;
        if (--budget <= 0) return;
        Set_Cell(x, y, static_cast<std::uint8_t>(t));
        Paint_Spot(x, y);
        spread = true;
      });
      if (!spread) continue;
      pending.emplace_back(x, y - 1);
      pending.emplace_back(x, y + 1);
      pending.emplace_back(x - 1, y);
      pending.emplace_back(x + 1, y);
    }
  });
}

void TerrainEditWindow::Paint_Spot(int x, int y) {
  GuardWith(Line_Of("Error_Paint_Spot"), [&] {
    // The border, anything off the map and a copy never made draw nothing.
    if (!Inside(x, y) || !Has_Cell(x, y)) return;
    Rgb colour = kBlack;
    const std::size_t t = Edit_Cell(x, y);
    // A number past the table (the layer came from a file) has no colour: black, as on the panel.
    if (t != 0 && t < Settings.TerrainTypes.size()) {
      colour = Map_Colour(Settings.TerrainTypes[t]);
    }
    if (SurfaceWater.at(x, y) != 0 && ckWater.Value) colour = kBlue;
    if (ckZoom.Value) Picture1.PSet(x - ViewX, y - ViewY, colour);
    else Picture1.PSet(x, y, colour);
  });
}

void TerrainEditWindow::Display() {
  GuardWith(Line_Of("Error_frmTerrainEdit_Display"), [this] {
    Picture1.Image.Clear(kBlack);
    const int w = static_cast<int>(RoundHalfEven(Picture1.ScaleWidth));
    const int h = static_cast<int>(RoundHalfEven(Picture1.ScaleHeight));
    const bool zoomed = ckZoom.Value;
    for (int i = 0; i <= w; ++i) {
      for (int j = 0; j <= h; ++j) {
        if (zoomed) Paint_Spot(ViewX + i, ViewY + j);
        else Paint_Spot(i, j);
      }
      if (i % kYieldEveryColumns == 0) platform::Yield_Events();
    }
  });
}

void TerrainEditWindow::Scroll_View(int dx, int dy) {
  const int last = Settings.MAPSIZE - kTerrainViewSpan;
  auto moved = [last](int v, int d) {
    int n = std::max(v + d, 0);
    if (n > last) n = last;  // below 0 on a map smaller than the view: its cells past the map stay black
    return static_cast<std::int16_t>(n);
  };
  ViewX = moved(ViewX, dx);
  ViewY = moved(ViewY, dy);
  if (!ckZoom.Value) return;  // the whole view shows no origin; it is kept for the next zoom
  platform::Yield_Events();
  Display();
}

bool TerrainEditWindow::Form_KeyDown(std::int16_t keyCode, std::int16_t) {
  switch (keyCode) {
    case kKeyUp: Scroll_View(0, -200); return true;
    case kKeyDown: Scroll_View(0, 200); return true;
    case kKeyLeft: Scroll_View(-200, 0); return true;
    case kKeyRight: Scroll_View(200, 0); return true;
    default: return false;
  }
}

void TerrainEditWindow::ckZoom_Click() {
  platform::Yield_Events();
  if (ckZoom.Value) {
    ckZoom.Caption = "Zoom Out";
    Picture1.Scale(kTerrainViewSpan, kTerrainViewSpan);
  } else {
    ckZoom.Caption = "Zoom In";
    Picture1.Scale(Settings.MAPSIZE, Settings.MAPSIZE);
  }
  Display();
}

void TerrainEditWindow::ckWater_Click() { Display(); }

bool TerrainEditWindow::cmdAuto_Click() {
  if (!IsNumeric(txtAutoElevation.Text)) return false;
  const double h = RoundHalfEven(ParseNumber(txtAutoElevation.Text) + 100);
  const int t = Chosen_Terrain();
  const int mapSize = Settings.MAPSIZE;
  for (int x = 0; x <= mapSize; ++x) {
    for (int y = 0; y <= mapSize; ++y) {
      if (!Has_Cell(x, y) || Elevation_Map.at(x, y) < h) continue;
      Set_Cell(x, y, static_cast<std::uint8_t>(t));
      Paint_Spot(x, y);
    }
  }
  return true;
}

void TerrainEditWindow::cmdClear_Click() {
  std::fill(EditTerrain.begin(), EditTerrain.end(), std::uint8_t{1});
  Display();
}

void TerrainEditWindow::cmdApply_Click() {
  // A load that failed made no copy: there is nothing to write back.
  if (!EditTerrain.empty()) {
    const int mapSize = std::min<int>(Settings.MAPSIZE, side_ - 1);
    long long unknown = 0;
    for (int x = 0; x <= mapSize; ++x) {
      for (int y = 0; y <= mapSize; ++y) {
        const std::uint8_t t = Edit_Cell(x, y);
        Terrain_Map.at(x, y) = t;
        // A cell past the land grid (the last row and column of a map whose
        // size is a multiple of 20) takes the terrain like any other; with no
        // parcel there is no unclaimed land to grass, and nothing to ask.
        if (t == 0 || !Land_Parcel_Exists(x, y) ||
            modMisc_Is_Land_Unclaimed(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == 0 ||
            Grass_Map.at(x, y, 0) >= 100)
          continue;
        if (t >= Settings.TerrainTypes.size()) {
          ++unknown;  // a number the layer brought from its file: no record, no grass to give
          continue;
        }
        // The grass value travels in a byte.
        Grass_Map.at(x, y, 0) = static_cast<std::uint8_t>(std::clamp<int>(Settings.TerrainTypes[t].Surface, 0, 255));
      }
    }
    if (unknown > 0)
      Add_Log("Error_cmdApply_Click : " + std::to_string(unknown) +
              " cells name a terrain without a TERRAIN= record; their grass stays");
    modWorld_Update_All_Background();
  }
  Visible = false;
}

void TerrainEditWindow::cmdClose_Click() { Visible = false; }
