// The full map window: the whole world, surface or underground, at up to one
// cell per pixel, saved as fullworld.bmp and, with a 50-cell grid, as
// fullworldx.bmp in the data folder. The console loads a fresh window for
// every showing, draws it once and unloads it.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

class FullMapWindow {
 public:
  FullMapWindow();

  // Sizes the picture (MAPSIZE + 4 pixels a side, 1000 from a map of 1000
  // up) and the window (MAPSIZE pixels in twips, plus the frame).
  void Form_Load();
  // Every activation draws the whole map again.
  void Form_Activate();
  // One full pass over the chosen level; the picture is not cleared first.
  void picWorldMap_Paint();

  // -1 draws the underground (level 1), 0 the surface. Set by the opener
  // between loading and showing.
  std::int16_t flgUnder = 0;
  platform::Canvas picWorldMap;
  int Width = 4980;   // twips
  int Height = 4950;  // twips
};
