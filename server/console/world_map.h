// The console's map panel picWorldMap: a small picture of the whole world in
// one of eight display modes, with a grid, saved as world.bmp (without the
// grid) and worldx.bmp (with it) in the data folder. Drawn on demand only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/canvas.h"

// 3,060 twips at 15 a pixel each way.
inline constexpr int kWorldMapPixels = 204;

// The panel: white as the console opens, then drawn over by every pass and
// never cleared, so pixels a pass leaves alone keep what they showed.
platform::Canvas& picWorldMap();
// Set by the zoomed view of the panel; every pass clears it.
extern std::int16_t Zoomed;

// The display modes' option boxes, group "MapDisplay", in the order the pass
// asks them; Caption is the button's caption.
struct MapDisplayOption {
  const char* Name;
  const char* Caption;
};
inline constexpr MapDisplayOption kMapDisplayOptions[] = {
    {"optMapDisplayNormal", "Normal"},       {"optMapDisplayAirWater", "Air"},
    {"optMapDisplayTerrain", "Terrain"},     {"optMapDisplayElevation", "Elevation"},
    {"optMapDisplayGroundWater", "Ground"},  {"optMapDisplaySurfaceWater", "Surface"},
    {"optMapDisplayRain", "Rain"},           {"optMapDisplayFaction", "Faction"},
};

// The class of the item lying on (x, y, level); 0 for none. An index outside
// the pool, or a record of no definition, counts as no item, and a cell off
// the layer raises as any layer read does.
int Map_Item_Class(int x, int y, int level);

// The ground colour of a background tile b: sand or, with grass (46 and
// more), green, lighter or darker by the tile's shade (b mod 20), the wall
// and roof tiles in greys. With greyPast359 the tiles from 360 up are grey
// too, as the full map shows them; the panel leaves them as ground.
platform::Rgb Ground_Tile_Colour(int b, bool grass, bool greyPast359);

// Fresh start: a white panel, Zoomed clear, the eight option boxes made with
// Normal ticked.
void WorldMap_Init();

// One whole pass: every cell MAPSIZE / 200 (rounded, at least 1) apart in
// both directions becomes one pixel in the selected mode; world.bmp is saved,
// the grid drawn (every 20 cells in Faction mode, else 50) and worldx.bmp
// saved. A cell that cannot be read is left as it was; nothing is logged.
void picWorldMap_Paint();

// The click of a mode's option box, by its name: selects it and draws.
// False, with nothing done, for a name that is no mode's.
bool optMapDisplay_Click(std::string_view name);
