/*
 * Paints the console's world-map panel, a shared canvas on which one pixel stands for every s-th
 * cell, with s about MAPSIZE / 200. Each column's colours come from the first ticked display
 * option, through Paint_Cell and one colour function for each layer. After the pass the panel is
 * saved as world.bmp, white grid lines are drawn, and it is saved again as worldx.bmp.
 * WorldMap_Init creates the option boxes and selects Normal. optMapDisplay_Click selects a mode by
 * name and repaints. Map_Item_Class and Ground_Tile_Colour are also shared with other code.
 */
#include "console/world_map.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/factions.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// WorldMap_Init and every paint set this to 0.
std::int16_t Zoomed = 0;

namespace {

using platform::Rgb;

// The values after None must follow the order of kMapDisplayOptions, because Selected_Mode casts
// position + 1.
enum class Mode { None, Normal, Air, Terrain, Elevation, Ground, Surface, Rain, Faction };

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// A function-local static: it is made white on first use, and picWorldMap hands out the same
// canvas.
platform::Canvas& Panel() {
  static platform::Canvas panel(kWorldMapPixels, kWorldMapPixels, kWhite);
  return panel;
}

// Out-of-range values saturate: -5 becomes 0 and 382 becomes 255.
std::uint8_t Component(long long v) { return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255)); }
Rgb Colour(long long r, long long g, long long b) { return Rgb{Component(r), Component(g), Component(b)}; }

// The first ticked mode in the order the pass asks them.
Mode Selected_Mode() {
  const auto& boxes = platform::Console().OptionBoxes;
  for (std::size_t i = 0; i < std::size(kMapDisplayOptions); ++i) {
    const auto found = boxes.find(kMapDisplayOptions[i].Name);
    // An option the console has no box for is skipped, not treated as unticked.
    if (found != boxes.end() && found->second.Value) return static_cast<Mode>(i + 1);
  }
  return Mode::None;
}

// The rounded sector of the simulation grids, the last one for cells past it.
int Sim_Sector(int v, const IndexRange& range) {
  // 30 / 20 = 1.5 rounds to 2, and 50 / 20 = 2.5 also rounds to 2. The result is then held inside
  // the layer's index range.
  return std::clamp(static_cast<int>(RoundHalfEven(v / 20.0)), range.First, range.Last);
}

Rgb Ground_Colour(int x, int y) {
  return Ground_Tile_Colour(Background_Map.at(x, y, 0), Grass_Map.at(x, y, 0) >= 46, false);
}

void Paint_Normal(platform::Canvas& pic, int x, int y, int px, int py) {
  if (SurfaceWater.at(x, y) > 0) {
    pic.SetPixel(px, py, kBlue);
  } else if (Presence_Map.at(x, y, 0) != 0) {
    pic.Line(px, py - 1, px, py + 1, kBlack);
    pic.Line(px - 1, py, px + 1, py, kBlack);
  } else if (Map_Item_Class(x, y, 0) == ItemClassWall) {
    pic.SetPixel(px, py, Rgb{250, 250, 250});
  } else {
    pic.SetPixel(px, py, Ground_Colour(x, y));
  }
}

Rgb Air_Colour(int x, int y) {
  const int a = AirWater_Map.at(Sim_Sector(x, AirWater_Map.Range(1)), Sim_Sector(y, AirWater_Map.Range(2)));
  // a = 8000 gives full blue. a = 12000 gives 382.5, which rounds to 382, so red and green are 127
  // and the colour turns pale.
  long long b = static_cast<long long>(RoundHalfEven(a / 8000.0 * 255.0));
  long long rg = 0;
  if (b > 255) {
    rg = b - 255;
    b = 255;
  }
  return Colour(rg, rg, b);
}

Rgb Rain_Colour(int x, int y) {
  const int rain = AirRain_Map.at(Sim_Sector(x, AirRain_Map.Range(1)), Sim_Sector(y, AirRain_Map.Range(2)));
  // A sector with any rain shows red whatever its water holds.
  if (rain != 0) return Rgb{200, 0, 0};
  const int a = AirWater_Map.at(Sim_Sector(x, AirWater_Map.Range(1)), Sim_Sector(y, AirWater_Map.Range(2)));
  // Water of 4000 or less is black. A b of exactly 256 stays pure blue (the clamp makes it 255),
  // and red and green are capped at 257 before the byte clamp.
  long long b = static_cast<long long>(RoundHalfEven((a - 4000) / 4000.0 * 255.0));
  long long rg = 0;
  if (b > 256) {
    b = std::min<long long>(b, 512);
    rg = b - 255;
    b = 255;
  }
  return Colour(rg, rg, b);
}

Rgb Terrain_Colour(int x, int y) {
  const int t = Terrain_Map.at(x, y);
  Rgb c = kBlack;
  // Terrain 0, a number past the table and an unnamed record all stay black; surface water then
  // paints over in blue.
  if (t >= 1 && t < static_cast<int>(Settings.TerrainTypes.size())) {
    const TerrainType& type = Settings.TerrainTypes[static_cast<std::size_t>(t)];
    if (!type.Name.empty()) c = Colour(type.Red, type.Green, type.Blue);
  }
  if (SurfaceWater.at(x, y) > 0) c = kBlue;
  return c;
}

Rgb Surface_Colour(int x, int y) {
  // Water of 5 gives blue 150; water of 10 gives 300, so red and green are 45.
  long long b = SurfaceWater.at(x, y) * 30LL;
  long long rg = 0;
  if (b > 255) {
    rg = b - 255;
    b = 255;
  }
  return Colour(rg, rg, b);
}

// Throws (and the cell stays as it was) for a faction number without a record.
Rgb Faction_Colour(int x, int y) {
  const int sx = x / kLandParcelSide;
  const int sy = y / kLandParcelSide;
  const IndexRange xs = Land_Owner_Map.Range(1);
  const IndexRange ys = Land_Owner_Map.Range(2);
  if (sx < xs.First || sx > xs.Last || sy < ys.First || sy > ys.Last) return kBlack;
  std::int32_t f = Land_Owner_Map.at(sx, sy).FactionID;
  if (f < 1) return kBlack;
  const FactionRecord& r = Factions.at(f);
  // r is a reference, so the colour returned is whatever the record holds once that call is done.
  if (r.ColorRed == 0 && r.ColorGreen == 0 && r.ColorBlue == 0) modFaction_Set_Color(CInt16(f));
  return Colour(r.ColorRed, r.ColorGreen, r.ColorBlue);
}

void Paint_Cell(platform::Canvas& pic, Mode mode, int x, int y, int s) {
  // Integer division: with s = 5, cell 1000 lands on pixel 200.
  const int px = x / s;
  const int py = y / s;
  // The simulation modes draw nothing while these layers are not in use, so their pixels keep the
  // earlier picture.
  const bool sim = Sim_Layers_In_Use();
  switch (mode) {
    case Mode::Normal: Paint_Normal(pic, x, y, px, py); break;
    case Mode::Air: if (sim) pic.SetPixel(px, py, Air_Colour(x, y)); break;
    case Mode::Terrain: pic.SetPixel(px, py, Terrain_Colour(x, y)); break;
    case Mode::Elevation: {
      // Elevation 100 gives 125, 126 and up give 255, and 75 or less clamp to 0.
      const long long v = std::min((Elevation_Map.at(x, y) - 100LL) * 5 + 125, 255LL);
      pic.SetPixel(px, py, Colour(v, v, v));
      break;
    }
    case Mode::Ground: if (sim) pic.SetPixel(px, py, Rgb{0, 0, GroundWater_Map.at(x, y)}); break;
    case Mode::Surface: if (sim) pic.SetPixel(px, py, Surface_Colour(x, y)); break;
    case Mode::Rain: if (sim) pic.SetPixel(px, py, Rain_Colour(x, y)); break;
    case Mode::Faction: pic.SetPixel(px, py, Faction_Colour(x, y)); break;
    case Mode::None: break;
  }
}

}  // namespace

platform::Canvas& picWorldMap() { return Panel(); }

int Map_Item_Class(int x, int y, int level) {
  const std::int32_t k = MapItems.at(x, y, level);
  if (k == 0) return 0;
  try {
    return ItemDefs.at(Items.at(k).ItemID).Class;
  } catch (...) {  // a cell naming no record, or a record of no definition
    return 0;
  }
}

platform::Rgb Ground_Tile_Colour(int b, bool grass, bool greyPast359) {
  Rgb c = grass ? Rgb{0, 175, 0} : Rgb{225, 175, 125};
  const bool high = greyPast359 && b >= 360;
  if (high) c = Rgb{125, 125, 125};
  const int r = b % 20;  // keeps the sign of b: negative tiles keep the plain colour
  const bool walls = b >= 300 && b <= 339;
  const bool roofs = b >= 340 && b <= 359;
  switch (r) {
    case 7: case 9: case 11: case 15: case 17: case 18: case 19:
      c = grass ? Rgb{0, 200, 0} : Rgb{255, 200, 150};
      if (walls) c = Rgb{230, 230, 230};
      if (roofs) c = Rgb{250, 250, 250};
      if (high) c = Rgb{150, 150, 150};
      break;
    case 6: case 8: case 10: case 12: case 13: case 14: case 16:
      c = grass ? Rgb{0, 150, 0} : Rgb{200, 150, 100};
      if (walls) c = Rgb{150, 150, 150};
      if (roofs) c = Rgb{200, 200, 200};
      if (high) c = Rgb{100, 100, 100};
      break;
    default:
      break;
  }
  return c;
}

void WorldMap_Init() {
  Panel().Clear(kWhite);
  Zoomed = 0;
  auto& boxes = platform::Console().OptionBoxes;
  // Every box starts unticked in the "MapDisplay" group, and Normal is then selected so the first
  // paint has a mode.
  for (const MapDisplayOption& o : kMapDisplayOptions) boxes[o.Name] = platform::OptionBox{o.Caption, "MapDisplay", false, true};
  platform::Console().SelectOption("optMapDisplayNormal");
}

void picWorldMap_Paint() {
  Zoomed = 0;
  platform::Canvas& pic = Panel();
  const int mapSize = Settings.MAPSIZE;
  // A small map would give a step of 0, with which the pass never moves on.
  const int s = std::max(1, static_cast<int>(RoundHalfEven(mapSize / 200.0)));
  for (int x = 0; x <= mapSize; x += s) {
    // Events are pumped only while the world runs. Because the mode is read again for each column,
    // changing the option mid-pass recolours the columns that follow.
    if (World_Running != 0) platform::Yield_Events();
    const Mode mode = Selected_Mode();
    for (int y = 0; y <= mapSize; y += s) {
      try {
        Paint_Cell(pic, mode, x, y, s);
      } catch (...) {  // a cell that cannot be read keeps what the panel showed
      }
    }
  }
  pic.SaveBmp(platform::DataPath("world.bmp"));
  // Lines fall every 20 cells in faction mode and every 50 otherwise; at s = 5 that is every 4 or
  // 10 pixels.
  const int g = Selected_Mode() == Mode::Faction ? 20 : 50;
  for (int i = g; i <= mapSize; i += g) {
    pic.Line(i / s, 0, i / s, mapSize / s, kWhite);
    pic.Line(0, i / s, mapSize / s, i / s, kWhite);
  }
  pic.SaveBmp(platform::DataPath("worldx.bmp"));
}

// Returns false, without painting, for a name that is not a display option.
bool optMapDisplay_Click(std::string_view name) {
  for (const MapDisplayOption& o : kMapDisplayOptions) {
    if (name != o.Name) continue;
    platform::Console().SelectOption(o.Name);
    picWorldMap_Paint();
    return true;
  }
  return false;
}
