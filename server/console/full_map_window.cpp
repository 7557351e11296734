/*
 * Draws one level of the whole world into the window's picture, sampling every s-th cell each way
 * so the map fits. It then writes the picture to the data folder twice: plain, then with a white
 * 50-cell grid over it. Form_Load must size the picture before a paint, because the step comes
 * from the picture's width. The grid stays in the picture after the pass.
 */
#include "console/full_map_window.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"
#include "console/world_map.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

using platform::Rgb;

constexpr int kTwipsPerPixel = 15;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr int kGrid = 50;

// Picks one colour per cell by priority: surface water unless a bridge spans it, then a black
// five-pixel plus for anyone present, then wall, then bridge. Anything else gets the ground tile
// colour, with a flag for whether grass is 46 or more.
void Paint_Cell(platform::Canvas& pic, int x, int y, int level, int px, int py) {
  const int cls = Map_Item_Class(x, y, level);
  if (level == 0 && SurfaceWater.at(x, y) > 0 && cls != ItemClassBridge) {
    pic.SetPixel(px, py, kBlue);
  } else if (Presence_Map.at(x, y, level) != 0) {
    pic.Line(px, py - 1, px, py + 1, kBlack);
    pic.Line(px - 1, py, px + 1, py, kBlack);
  } else if (cls == ItemClassWall) {
    pic.SetPixel(px, py, Rgb{250, 250, 250});
  } else if (cls == ItemClassBridge) {
    pic.SetPixel(px, py, Rgb{170, 130, 80});
  } else {
    pic.SetPixel(px, py, Ground_Tile_Colour(Background_Map.at(x, y, level), Grass_Map.at(x, y, level) >= 46, true));
  }
}

}  // namespace

// Until Form_Load runs, the picture is 315 x 306 pixels: the window's twips divided by 15.
FullMapWindow::FullMapWindow() : picWorldMap(4725 / kTwipsPerPixel, 4590 / kTwipsPerPixel, kWhite) {}

void FullMapWindow::Form_Load() {
  const int mapSize = Settings.MAPSIZE;
  // A map of 500 gives 504 pixels a side; any map of 1000 or more is capped at 1000 and is sampled
  // by the step in picWorldMap_Paint.
  const int side = mapSize >= 1000 ? 1000 : std::max(mapSize + 4, 1);
  picWorldMap = platform::Canvas(side, side, kWhite);
  Width = mapSize * kTwipsPerPixel + 150;
  Height = mapSize * kTwipsPerPixel + 450;
}

void FullMapWindow::Form_Activate() { picWorldMap_Paint(); }

void FullMapWindow::picWorldMap_Paint() {
  const int level = flgUnder != 0 ? 1 : 0;
  const int mapSize = Settings.MAPSIZE;
  // A map smaller than its picture would round to a step of 0, and the pass would never move on.
  const int s = std::max(1, static_cast<int>(RoundHalfEven(static_cast<double>(mapSize) / picWorldMap.Width())));
  for (int x = 0; x <= mapSize; x += s) {
    // The event loop gets a turn once per column while the world runs, so a long pass does not
    // hold it up.
    if (World_Running != 0) platform::Yield_Events();
    for (int y = 0; y <= mapSize; y += s) {
      try {
        Paint_Cell(picWorldMap, x, y, level, x / s, y / s);
      } catch (...) {  // a cell that cannot be read keeps what the picture showed
      }
    }
  }
  // Saved before the grid is drawn, so fullworld.bmp holds only the cells.
  picWorldMap.SaveBmp(platform::DataPath("fullworld.bmp"));
  for (int i = kGrid; i <= mapSize; i += kGrid) {
    picWorldMap.Line(i / s, 0, i / s, mapSize / s, kWhite);
    picWorldMap.Line(0, i / s, mapSize / s, i / s, kWhite);
  }
  picWorldMap.SaveBmp(platform::DataPath("fullworldx.bmp"));
}
