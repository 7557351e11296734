/*
 * Turns pointer moves and clicks on the console's map panel into terrain edits or a zoomed
 * picture. MouseMove stores the pointer in panel pixels, and the brush buttons tick their box and
 * set MapEditDelta. picWorldMap_Click converts the pointer to a cell and runs the ticked tools: in
 * the full view it scales by MAPSIZE / 200, and when zoomed it offsets from ZoomOriginX/Y.
 * Paint_Zoom_Map moves the origin, sets Zoomed, and redraws 201 x 201 cells into the shared panel
 * picture, saving it as world.bmp. Clicks and the zoom do nothing unless the Normal display box is
 * ticked.
 */
#include "console/map_tools.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "console/world_map.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "platform/canvas.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/grass.h"
#include "world/terrain/sector_averages.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

std::int16_t MapMouseX = 0;
std::int16_t MapMouseY = 0;
std::int16_t ZoomOriginX = 0;
std::int16_t ZoomOriginY = 0;
std::int16_t MapEditDelta = 0;

namespace {

using platform::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr std::int16_t kDefaultDelta = 10;

// A box that was never made counts as unticked.
bool Ticked(const char* name) {
  const auto& boxes = platform::Console().OptionBoxes;
  const auto found = boxes.find(name);
  return found != boxes.end() && found->second.Value;
}

bool Normal_Mode() { return Ticked("optMapDisplayNormal"); }

// The cell under a full-view pointer coordinate: MAPSIZE / 200 exactly, not the panel's rounded step.
int Full_View_Cell(std::int16_t pixel) {
  // Example: on a map of 1000, pointer pixel 100 gives 5.0 * 100 = cell 500; on a map of 1500,
  // pixel 3 gives 22.5, which rounds to 22.
  return static_cast<int>(RoundHalfEven(Settings.MAPSIZE / 200.0 * pixel));
}

std::int16_t Delta_From(const std::optional<std::string>& answer) {
  // A cancelled box, an empty answer or text that IsNumeric rejects all give the default of 10.
  if (!answer || !IsNumeric(*answer)) return kDefaultDelta;
  try {
    // Per the tests, "2.5" gives 2, "3.5" gives 4 and "40000" falls back to 10.
    return CInt16(ParseNumber(*answer));
  } catch (...) {  // beyond 16 bits
    return kDefaultDelta;
  }
}

void Brush_Button(const char* name, const std::optional<std::string>& answer) {
  platform::Console().SelectOption(name);
  MapEditDelta = kDefaultDelta;
  MapEditDelta = Delta_From(answer);
}

// Takes the grass shade off one channel, clamped to 0..255.
std::uint8_t Less(int base, int g) { return static_cast<std::uint8_t>(std::clamp(base - g, 0, 255)); }

Rgb Zoom_Ground(int x, int y) {
  const int grass = Grass_Map.at(x, y, 0);
  // Only grass 1..9 darkens the red and blue channels, by 11 per level: grass 5 gives 55, so sand
  // 225,175,125 becomes 170,175,70. Grass 10 or 46 leaves plain sand.
  const int g = grass >= 1 && grass <= 9 ? 11 * grass : 0;
  Rgb c{Less(225, g), 175, Less(125, g)};
  const int b = Background_Map.at(x, y, 0);
  // Above 359 the base is grey 125, which stays unless the remainder picks a light or dark tile
  // below: 400 has remainder 0 and stays 125, 367 gives 150, 366 gives 100.
  if (b > 359) c = Rgb{125, 125, 125};
  // Example: -13 gives -13, which matches no case, so the shaded sand stays (grass 3 gives
  // 192,175,92).
  const int r = b % 20;  // keeps the sign of b
  switch (r) {
    case 7: case 9: case 11: case 15: case 17: case 18: case 19:
      // Light tile: background 7 with grass 2 (g = 22) gives 233,200,128; backgrounds 300..339 and
      // 340..359 replace it with fixed light greys.
      c = Rgb{Less(255, g), 200, Less(150, g)};
      if (b >= 300 && b <= 339) c = Rgb{230, 230, 230};
      if (b >= 340 && b <= 359) c = Rgb{250, 250, 250};
      if (b > 359) c = Rgb{150, 150, 150};
      break;
    case 6: case 8: case 10: case 12: case 13: case 14: case 16:
      c = Rgb{Less(200, g), 150, Less(100, g)};
      if (b >= 300 && b <= 339) c = Rgb{150, 150, 150};
      if (b >= 340 && b <= 359) c = Rgb{200, 200, 200};
      if (b > 359) c = Rgb{100, 100, 100};
      break;
    default:
      break;
  }
  return c;
}

void Zoom_Cell(platform::Canvas& pic, int i, int j, int x, int y) {
  const int cls = Map_Item_Class(x, y, 0);
  // Water wins over everything else, including anyone present; only a bridge changes its colour.
  if (SurfaceWater.at(x, y) > 0) {
    pic.SetPixel(i, j, cls == ItemClassBridge ? Rgb{170, 130, 80} : Rgb{0, 0, 255});
    return;
  }
  const int who = Presence_Map.at(x, y, 0);
  if (who != 0) {
    // The map holds the Player slot plus one; the colour goes by the slot.
    const Rgb c = who - 1 <= 100 ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
    // A five-pixel plus centred on the cell.
    for (int k = -1; k <= 1; ++k) {
      pic.SetPixel(i, j + k, c);
      pic.SetPixel(i + k, j, c);
    }
    return;
  }
  if (cls == ItemClassWall) {
    pic.SetPixel(i, j, Rgb{250, 250, 250});
  } else if (cls == ItemClassPlant) {
    pic.SetPixel(i, j, Rgb{150, 255, 150});
  } else {
    pic.SetPixel(i, j, Zoom_Ground(x, y));
  }
}

}  // namespace

void MapTools_Init() {
  MapMouseX = MapMouseY = ZoomOriginX = ZoomOriginY = MapEditDelta = 0;
  auto& boxes = platform::Console().OptionBoxes;
  for (const MapToolOption& o : kMapToolOptions) boxes[o.Name] = platform::OptionBox{o.Caption, "MapTool", false, true};
}

void picWorldMap_MouseMove(std::int16_t, std::int16_t, double x, double y) {
  // A position that does not fit 16 bits leaves its field as it was.
  try {
    MapMouseX = CInt16(x);
  } catch (...) {
  }
  try {
    MapMouseY = CInt16(y);
  } catch (...) {
  }
}

void optMapLower_Click(const std::optional<std::string>& answer) { Brush_Button("optMapLower", answer); }
void optMapRaise_Click(const std::optional<std::string>& answer) { Brush_Button("optMapRaise", answer); }
void optMapLevel_Click(const std::optional<std::string>& answer) { Brush_Button("optMapLevel", answer); }

MapClickResult picWorldMap_Click() {
  if (!Normal_Mode()) return {MapClick::NotNormalMode};
  // The window only showed an hourglass here; the console model has no pointer to set.
  int cx = 0;
  int cy = 0;
  if (Zoomed != 0) {
    // While zoomed, pixels map one to one onto cells, counted from the zoom origin.
    cx = ZoomOriginX + MapMouseX;
    cy = ZoomOriginY + MapMouseY;
  } else {
    cx = Full_View_Cell(MapMouseX);
    cy = Full_View_Cell(MapMouseY);
    // A click on the panel's outer pixels would reach past the map: nothing to shape or show there.
    if (cx < 0 || cy < 0 || cx > Settings.MAPSIZE || cy > Settings.MAPSIZE) return {MapClick::OffTheMap, cx, cy};
  }
  MapClickResult done{MapClick::NoTool, cx, cy};
  // Each step goes on past a failure of the one before, as the window's handler did.
  try {
    if (Ticked("optMapLower")) {
      done.What = MapClick::Lowered;
      std::int16_t step = 1;
      // Lower and Raise take the brush amount as their steps; the average elevation map is
      // recomputed after each.
      modWorld_Lower(CInt16(cx), CInt16(cy), MapEditDelta, step, -1, -1);
      modWorld_Calc_Average_Elevation_Map();
    }
  } catch (...) {
  }
  try {
    if (Ticked("optMapRaise")) {
      done.What = MapClick::Raised;
      std::int16_t step = 1;
      modWorld_Raise(CInt16(cx), CInt16(cy), MapEditDelta, step, -1);
      modWorld_Calc_Average_Elevation_Map();
    }
  } catch (...) {
  }
  try {
    if (Ticked("optMapLevel")) {
      done.What = MapClick::Levelled;
      const int d = MapEditDelta;
      // The square has half-width d around the cell: d = 10 at 100,60 covers 90,50 to 110,70. Then
      // an update is sent for the clicked cell.
      modWorld_Level_Land(CInt16(cx - d), CInt16(cy - d), CInt16(cx + d), CInt16(cy + d), -1);
      modWorld_Send_Update(CInt16(cx), CInt16(cy), 0, 0);
    }
  } catch (...) {
  }
  try {
    if (Ticked("optZoomIn")) {
      done.What = MapClick::ZoomedIn;
      Paint_Zoom_Map();
    }
  } catch (...) {
  }
  return done;
}

void Paint_Zoom_Map() {
  if (!Normal_Mode()) return;
  try {
    if (Zoomed != 0) {
      // While zoomed, the pointer is relative to the view, so the clicked cell becomes the new
      // centre: 400 + 150 - 100 gives origin 450, centre 550.
      ZoomOriginX = CInt16(ZoomOriginX + MapMouseX - 100);
      ZoomOriginY = CInt16(ZoomOriginY + MapMouseY - 100);
    } else {
      // From the full view: on a map of 1000, pointer 100 gives cell 500, so the origin is 400.
      ZoomOriginX = CInt16(Settings.MAPSIZE / 200.0 * MapMouseX - 100);
      ZoomOriginY = CInt16(Settings.MAPSIZE / 200.0 * MapMouseY - 100);
    }
    Add_Log("Map Center= " + std::to_string(ZoomOriginX + 100) + ", " + std::to_string(ZoomOriginY + 100));
    // Set only after both origins converted; if a conversion above throws, the flag and the old
    // origin stay.
    Zoomed = -1;
    platform::Canvas& pic = picWorldMap();
    // Cleared to white so that cells skipped below, and the columns past the 201 drawn, stay
    // white.
    pic.Clear(kWhite);
    const int mapSize = Settings.MAPSIZE;
    for (int i = 0; i < kZoomSpan; ++i) {
      if (World_Running != 0) platform::Yield_Events();
      for (int j = 0; j < kZoomSpan; ++j) {
        const int x = ZoomOriginX + i;
        const int y = ZoomOriginY + j;
        // Cells outside 0..MAPSIZE are skipped: at the corner, with origin -100, pixels 0..99 stay
        // white.
        if (x < 0 || y < 0 || x > mapSize || y > mapSize) continue;
        Zoom_Cell(pic, i, j, x, y);
      }
    }
    pic.SaveBmp(platform::DataPath("world.bmp"));
  } catch (...) {  // what is drawn so far stays; the picture is not saved
  }
}
