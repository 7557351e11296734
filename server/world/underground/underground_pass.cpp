#include "world/underground/underground_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "platform/split_work.h"
#include "world/grid_columns.h"
#include "world/grid_marks.h"
#include "world/terrain/tile_writer.h"
#include "world/tick_hand_back.h"
#include "world/underground/cave_ins.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr int kIslandSide = 200;
constexpr int kParcelSide = 20;
constexpr std::int32_t kPlotOwner = -1;  // the administrators' land

bool On_Island(int x, int y) { return Settings.DISABLENEWBIEISLAND == 0 && x < kIslandSide && y < kIslandSide; }

// Without the simulation rules a dug passage with ore left may close by chance
// (more often on the island); an item lying in it may be crushed with it.
void Close_Passage(int x, int y) {
  if (Mining_Map(x, y).Amount == 0 || Grass_Map(x, y, 1) != 1) return;
  const double threshold = On_Island(x, y) ? 0.5 : 0.95;
  if (platform::Rnd() <= threshold) return;
  Grass_Map(x, y, 1) = 0;
  const std::int32_t item = MapItems(x, y, 1);
  if (item == 0 || !Settings.CAVEINITEMDESTROY || ItemDefs(Items(item).ItemID).NotMovable != 0) return;
  modItem_Update_Item(item, S16(x), S16(y), 1, 0);
  modItem_Del_Item(item, 0);
}

// The cells of the pass as flat blocks, indexed x + side * y (+ side * side
// underground), each cell stepped as it always was. Made inside the pass's
// guard: grids not sized to the map end the pass with its error line.
struct Under_Pass {
  int n = Settings.MAPSIZE;
  std::size_t side = static_cast<std::size_t>(n) + 1;
  std::size_t cells = side * side;
  std::uint8_t* grass = nullptr;  // both levels
  MiningCell* mining = nullptr;
  const std::int32_t* items = nullptr;  // both levels
  const LandParcel* parcels = nullptr;  // null: each cell asks the land tests themselves
  std::size_t parcelSide = 0;
  // By columns (x * side + y), what a cell may hold that its step acts on, so
  // that the walk reads one byte in order instead of four layers a row apart.
  // Nothing the pass does gives a cell any of these, so a clear mark is sure
  // and a set one is checked on the layers; only a cave-in that hurts someone
  // (whose death may leave things lying) has the marks taken again.
  static constexpr std::uint8_t kChosenSurface = 1, kItemAbove = 2, kItemBelow = 4, kOpenBelow = 8;
  std::uint8_t* marks = nullptr;
  // The source of the draws when it is a generator of the game's kind.
  platform::GameRandom* game = dynamic_cast<platform::GameRandom*>(&platform::Random());
  // Draws of quiet stretches not yet taken from it: without a mining hazard
  // no draw of theirs does anything, so a long run of them is one jump of
  // the generator, taken before the next draw that acts (Settle).
  std::uint64_t owed = 0;

  Under_Pass() {
    Take_Grids();
    Take_Marks();
  }

  // The layers' places, checked against the map's size.
  void Take_Grids() {
    if (n < 1 || Grass_Map.Cells().size() != 2 * cells || MapItems.Cells().size() != 2 * cells ||
        Mining_Map.Cells().size() != cells || Background_Map_Pending.Cells().size() != 2 * cells ||
        Background_Map.Cells().size() != 2 * cells) {
      RaiseError(ErrorKind::SubscriptOutOfRange);
    }
    grass = Grass_Map.Cells().data();
    mining = Mining_Map.Cells().data();
    items = MapItems.Cells().data();
    if (Land_Owner_Map.Dimensions() == 2) {
      const IndexRange px = Land_Owner_Map.Range(1);
      const IndexRange py = Land_Owner_Map.Range(2);
      const int last = (n - 1) / kParcelSide;
      if (px.First == 0 && py.First == 0 && px.Last >= last && py.Last >= last) {
        parcels = Land_Owner_Map.Cells().data();
        parcelSide = static_cast<std::size_t>(px.Count());
      }
    }
  }

  // The grids the walk reads and writes where they lie, and those its marks and parcels are taken from.
  enum Watched { kGrass, kItems, kMining, kParcels, kPending, kShown, kWatched };
  using Grid_Marks = std::array<Grid_Mark, kWatched>;
  static Grid_Marks Grids_Now() {
    return {Mark_Of(Grass_Map),
            Mark_Of(MapItems),
            Mark_Of(Mining_Map),
            Mark_Of(Land_Owner_Map),
            Mark_Of(Background_Map_Pending),
            Mark_Of(Background_Map)};
  }

  // Between columns of the walk: where the tick has held the loop for its
  // slice, the draws owed are taken (a handler draws after them), the loop
  // runs what fell due, and what a handler changed is read again: the
  // layers' places, the parcels, and the marks when grass or items moved.
  // False where a layer changed its size meanwhile: the pass ends there.
  bool Hand_Back_Point() {
    if (!Tick_Hand_Back_Due()) return true;
    Settle();
    const Grid_Marks before = Grids_Now();
    Clear_Touched(Grass_Map, MapItems);
    Tick_Hand_Back();
    const Grid_Marks after = Grids_Now();
    if (after == before) return true;
    for (int k = 0; k < kWatched; ++k) {
      if (after[k].size != before[k].size) return false;
    }
    parcels = nullptr;
    // The marks of the stretches of columns a handler reached in the grass or the items.
    Grid_Mark reached = after[kGrass];
    if (after[kGrass] == before[kGrass]) reached.bands = {};
    if (!(after[kItems] == before[kItems])) {
      for (std::size_t w = 0; w < reached.bands.size(); ++w) reached.bands[w] |= after[kItems].bands[w];
    }
    Take_Grids();
    Take_Marks_Of(reached);
    return true;
  }

  // The marks of the columns in the stretches mark found reached, from the layers as they stand.
  void Take_Marks_Of(const Grid_Mark& mark) {
    For_Touched_Columns(mark, side, 0, n,
                        [&](std::size_t x, std::size_t y) { marks[x * side + y] = Mark_Cell(x + side * y); });
  }

  void Take_Marks() {
    std::uint8_t* rows = Column_Scratch(0, cells);
    marks = Column_Scratch(1, cells);
    // Cell by cell alone: stretches go to the split's threads.
    platform::Split_Range(cells, 4096, [&](std::size_t first, std::size_t last) {
      for (std::size_t i = first; i < last; ++i) rows[i] = Mark_Cell(i);
    });
    Transpose_Cells(rows, marks, side);
  }
  // The marks of the surface cell i (x + side * y) from the layers.
  std::uint8_t Mark_Cell(std::size_t i) const {
    return static_cast<std::uint8_t>((grass[i] >= 100 ? kChosenSurface : 0) | (items[i] != 0 ? kItemAbove : 0) |
                                     (items[cells + i] != 0 ? kItemBelow : 0) |
                                     (grass[cells + i] != 0 ? kOpenBelow : 0));
  }
  std::uint8_t Marks(int x, int y) const {
    return marks[static_cast<std::size_t>(x) * side + static_cast<std::size_t>(y)];
  }
  bool Someone_Below(int x, int y) const {
    for (int cy = std::max(y - 1, 1); cy <= std::min(y + 1, n - 1); ++cy) {
      for (int cx = std::max(x - 1, 1); cx <= std::min(x + 1, n - 1); ++cx) {
        if (Presence_Map(cx, cy, 1) > 0) return true;
      }
    }
    return false;
  }

  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side * static_cast<std::size_t>(y); }
  const LandParcel& Parcel(int x, int y) const {
    return parcels[static_cast<std::size_t>(x / kParcelSide) + parcelSide * static_cast<std::size_t>(y / kParcelSide)];
  }
  // x and y below MAPSIZE, as the pass walks them.
  bool Plot(int x, int y) const {
    if (!parcels) return modMisc_Is_Land_Plot(S16(x), S16(y), 0) != 0;
    return Parcel(x, y).OwnerUUID == kPlotOwner;
  }
  bool Unclaimed(int x, int y) const {
    if (!parcels) return modMisc_Is_Land_Unclaimed(S16(x), S16(y)) != 0;
    const LandParcel& parcel = Parcel(x, y);
    return (Settings.FACTIONRULES ? parcel.FactionID : parcel.OwnerUUID) == 0;
  }
  // False when the block round (x, y) has too few open cells to fall, which
  // most blocks have; the cave-in test itself decides the others.
  bool May_Cave_In(int x, int y) const {
    if (Settings.MININGHAZARD == 0) return false;
    int open = 0;
    for (int cx = std::max(x - 1, 1); cx <= std::min(x + 1, n - 1); ++cx) {
      for (int cy = std::max(y - 1, 1); cy <= std::min(y + 1, n - 1); ++cy) open += (Marks(cx, cy) & kOpenBelow) != 0;
    }
    return open > Settings.MININGHAZARD;
  }

  // The generator where the walk has come to. A short run of owed draws is
  // drawn: a jump costs as much as a few thousand draws.
  void Settle() {
    if (owed == 0) return;
    if (owed >= kJumpFrom) {
      game->Jump(owed);
    } else {
      platform::GameRandom draws = *game;
      for (std::uint64_t k = 0; k < owed; ++k) draws.Next();
      *game = draws;
    }
    owed = 0;
  }
  static constexpr std::uint64_t kJumpFrom = 4096;

  void Step(int x, int y) {
    Settle();
    const std::size_t i = At(x, y);
    const std::uint8_t m = Marks(x, y);
    if (!Plot(x, y)) {
      if (On_Island(x, y)) mining[i].Amount = 1;
      if (Settings.SIMRULES) {
        if (platform::Rnd() > 0.95 && May_Cave_In(x, y)) {
          const bool someone = Someone_Below(x, y);
          modWorld_Check_CaveIn(S16(x), S16(y));
          if (someone) Take_Marks();
        }
      } else if ((m & kOpenBelow) && mining[i].Amount != 0 && grass[cells + i] == 1) {
        Close_Passage(x, y);
      }
    }
    if (parcels && !(m & (kChosenSurface | kItemAbove | kItemBelow))) return;
    if (!Unclaimed(x, y)) return;
    if ((m & kChosenSurface) && grass[i] >= 100 && platform::Rnd() > 0.98) grass[i] = 0;
    if (m & kItemAbove) {
      if (const std::int32_t above = items[i]; above != 0) modWorld_Process_UnderGround_Helper1(above);
    }
    if (m & kItemBelow) {
      if (const std::int32_t below = items[cells + i]; below != 0) modWorld_Process_UnderGround_Helper1(below);
    }
  }

  // As Step on every cell of column x from y = 0 to n - 1. With the
  // simulation rules, most stretches of a column within one parcel are land
  // no one holds as a plot, off the island, with nothing its step acts on (or
  // claimed, so that it need not): their cells take one draw each and, on the
  // rare draw that may bring the roof down, the cave-in test. Those stretches
  // go through that draw alone; every other one is stepped cell by cell.
  void Column(int x) {
    if (!parcels || !Settings.SIMRULES) {
      for (int y = 0; y < n; ++y) Step(x, y);
      return;
    }
    const bool islandColumn = On_Island(x, 0);
    for (int y0 = 0; y0 < n; y0 += kParcelSide) {
      const int y1 = std::min(y0 + kParcelSide, n);
      const std::uint8_t* column = marks + static_cast<std::size_t>(x) * side;
      std::uint8_t held = 0;
      for (int y = y0; y < y1; ++y) held |= column[y];
      const bool acts = (held & (kChosenSurface | kItemAbove | kItemBelow)) != 0 && Unclaimed(x, y0);
      if ((islandColumn && y0 < kIslandSide) || acts) {
        for (int y = y0; y < y1; ++y) Step(x, y);
        continue;
      }
      if (Parcel(x, y0).OwnerUUID == kPlotOwner) continue;
      for (int y = Quiet_Draws(x, y0, y1); y < y1; y = Quiet_Draws(x, y + 1, y1)) {
        const bool someone = Someone_Below(x, y);
        modWorld_Check_CaveIn(S16(x), S16(y));
        if (someone) {
          // Whoever died there may have left things lying: the rest of the stretch goes cell by cell.
          Take_Marks();
          for (++y; y < y1; ++y) Step(x, y);
        }
      }
    }
  }

  // The draws of column x's quiet cells from y on, up to the first whose
  // draw may bring the roof down (returned; y1 when none). From the game's
  // own generator they are taken from a copy of it, given back at once:
  // the copy's state stays in registers, where the shared one goes to
  // memory and back at every draw. Without a mining hazard no roof comes
  // down, and they are owed.
  int Quiet_Draws(int x, int y, int y1) {
    if (game && Settings.MININGHAZARD == 0) {
      owed += static_cast<std::uint64_t>(y1 - y);
      return y1;
    }
    Settle();
    if (game) {
      platform::GameRandom draws = *game;
      while (y < y1 && !(draws.Next() > 0.95 && May_Cave_In(x, y))) ++y;
      *game = draws;
      return y;
    }
    while (y < y1 && !(platform::Rnd() > 0.95 && May_Cave_In(x, y))) ++y;
    return y;
  }
};

}  // namespace

namespace {

// Where the layers a tile writer holds lie, and how many cells each has.
using Layer_Places = std::array<std::pair<const void*, std::size_t>, 5>;
Layer_Places Writer_Layers() {
  const auto place = [](const auto& grid) {
    return std::pair<const void*, std::size_t>{grid.Cells().data(), grid.Cells().size()};
  };
  return {place(std::as_const(Elevation_Map)), place(std::as_const(SurfaceWater)), place(std::as_const(Grass_Map)),
          place(std::as_const(Background_Map_Pending)), place(std::as_const(Background_Map))};
}

}  // namespace

void modWorld_Process_UnderGround() {
  Guard("modWorld_Process_UnderGround", [&] {
    Under_Pass pass;
    const int n = pass.n;
    const std::span<std::int16_t> pending = Background_Map_Pending.Cells();
    Tile_Writer tiles;
    if (tiles.Fast() && World_Busy) {
      // The row sweep below gives every cell inside the two outer rings of
      // both levels its pending tile, whatever it held: only the rings need
      // clearing (the whole grid is as much memory again as the sweep writes).
      const std::size_t side = pass.side;
      for (std::size_t level = 0; level < 2; ++level) {
        std::int16_t* cells = pending.data() + level * pass.cells;
        for (std::size_t y = 0; y < side; ++y) {
          std::int16_t* row = cells + y * side;
          if (y < 2 || y + 2 >= side) {
            std::fill(row, row + side, std::int16_t{0});
          } else {
            row[0] = row[1] = row[side - 2] = row[side - 1] = 0;
          }
        }
      }
    } else {
      std::fill(pending.begin(), pending.end(), std::int16_t{0});
    }
    // Column by column: cave-ins change their neighbours, and each cell has its draws in this order.
    for (int x = 0; x < n; ++x) {
      pass.Column(x);
      if (x + 1 < n && !pass.Hand_Back_Point()) return;
    }
    pass.Settle();
    // Made again: a handler run during the walk may have moved the layers it holds.
    tiles = Tile_Writer();
    // No tile depends on another, so they are computed row by row, the
    // memory's order; only the new flat variants keep the column order of their draws.
    // (The one-cell updates a writer falls back on take their draws at once: then the columns.)
    tiles.Hold_Draws();
    if (tiles.Fast()) {
      // In bands of rows, handing the loop back between them in the tick. A
      // tile a handler recomputes meanwhile goes to the pending tiles: in a
      // band already swept it stays, in one still to come the sweep computes
      // it again from the layers as they then stand. The writer holds the
      // layers' places: where one moved, the pass ends.
      const int band = std::max(16, n / 32);
      for (int y = 0; y <= n - 1; y += band) {
        tiles.Update_Rows(y, std::min(y + band, n) - 1, 0, n - 1);
        if (y + band > n - 1 || !Tick_Hand_Back_Due()) continue;
        const Layer_Places before = Writer_Layers();
        Tick_Hand_Back();
        if (Writer_Layers() != before) return;
      }
    } else {
      for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) tiles.Update_Row(y, x, x);
      }
    }
    tiles.Draw_Held();
    // Tiles are copied only where this pass computed one, so a call outside
    // the tick (nothing pending) never blanks the shown map.
    Show_Pending_Tiles(Background_Map_Pending.Cells(), Background_Map.Cells());
    modWorld_Send_Update(1, 1, 1, -1);
  });
}

void modWorld_Process_UnderGround_Helper1(std::int32_t index) {
  Guard("modWorld_Process_UnderGround_Helper1", [&] {
    ItemRecord& item = Items(index);
    if (item.OwnerDegradeCount > 0) return;
    const std::int16_t kind = ItemDefs(item.ItemID).Class;
    // Ruins are told apart by their id first, so ruins defined as a wall still crumble away.
    if (item.ItemID == RuinsItemID || kind == ItemClassCaveUp || kind == ItemClassCaveDown) {
      if (platform::Rnd() > 0.999) modItem_Delete_From_Map(item.Xpos, item.Ypos, item.Zpos);
      return;
    }
    if (kind == ItemClassWall) {
      if (platform::Rnd() > 0.98) {
        item.ItemID = RuinsItemID;
        item.Data1 = item.Data2 = item.Data3 = item.Data4 = 0;
        modItem_Announce_Item(index, item.Xpos, item.Ypos, item.Zpos, -1, 0);
      }
      return;
    }
    if (kind == ItemClassPlant || kind == ItemClassEarth || kind == ItemClassBridge) return;
    if (platform::Rnd() > 0.999) {
      item.ItemID = GarbageItemID;
      modItem_Announce_Item(index, item.Xpos, item.Ypos, item.Zpos, -1, 0);
    }
  });
}
