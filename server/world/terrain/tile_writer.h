// Tile updates for a pass that recomputes many cells one at a time. The
// layers and tile grids are taken as flat blocks once, the shore and
// tunnel-edge patterns are matched once per neighbour mask, and each update
// then gives exactly the tile (and takes exactly the draw) the one-cell
// update would. Where the grids are not sized to the map, or the day is too
// cold for its grass to be worked out, every update goes to the one-cell
// update itself, with its error lines.
//
// The writer holds what it took when it was made: make it after the pass has
// set World_Busy and the day, and let it go before anything resizes the grids.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/terrain/background_rules.h"

class Tile_Writer {
 public:
  Tile_Writer();

  // As Update_Background_Map.
  void Update(int x, int y, int level);
  // As Update_Water_Background_Map.
  void Update_Water(int x, int y);
  // As Update_Under_Background_Map.
  void Update_Under(int x, int y, int level);
  // As Update_Water on every cell from x1 to x2 and y1 to y2, column by
  // column; on a fast writer row by row, which gives the same tiles: these
  // updates take no draws and read nothing they write.
  void Update_Water_Block(int x1, int y1, int x2, int y2);
  // As Update_Water_Block on a fast writer that does not keep columns, with
  // the water read from a patch instead of the layer: patch[(y - y1 + 1) *
  // stride + x - x1 + 1] for x from x1 - 1 to x2 + 1 and y from y1 - 1 to
  // y2 + 1 (the block and the ring round it).
  void Update_Water_Block_From(const std::uint8_t* patch, std::size_t stride, int x1, int y1, int x2, int y2);

  // As Update_Background_Map on (x, y) and then on its eight neighbours,
  // clockwise from the upper left.
  void Update_Around(int x, int y);
  // As Update_Under_Background_Map underground and Update_Background_Map on
  // the surface, cell after cell, for x from x1 to x2 of row y.
  void Update_Row(int y, int x1, int x2);
  // As Update_Row on every row from y1 to y2, in order.
  void Update_Rows(int y1, int y2, int x1, int x2);

  // For a pass whose cells' tiles depend on nothing the pass changes, so
  // that it may walk them in any order: the updates of the surface leave the
  // cells that need a new flat variant, and Draw_Held gives them their tiles
  // column by column (x, then y), in the order the draws were always taken.
  void Hold_Draws() { hold_ = true; }
  void Draw_Held();

  bool Fast() const { return fast_; }

  // For a pass that changes only grass below 100 and, writing the pending
  // tiles, takes the draws of its surface updates as it goes but gives the
  // cells their tiles afterwards. Whether Update(x, y, 0) draws follows only
  // the water, the ground and the shown tile, none of which such a pass
  // changes: Mark_Surface_Draws sets marks[x + side * y] to 1 where it draws
  // on grass below 100, else to 0 (a fast writer that writes the pending tiles
  // only), and Update_Drawn(x, y, variant) is Update(x, y, 0) with variant
  // given for its draw.
  void Mark_Surface_Draws(std::uint8_t* marks) const;
  void Update_Drawn(int x, int y, int variant);

  // For a pass that walks the map column by column, on a fast writer: the
  // surface updates read the layers and the shown tiles from copies laid out
  // column by column (x * side + y), and write their tiles to such a block,
  // instead of the layers and the tile grids, whose cells a column apart lie
  // a row apart. The pass keeps the water copy as the layer would be, and
  // takes the tiles back to the grid; the shown tiles must be another grid
  // than the one written (the pass runs in the tick).
  struct Columns {
    const std::uint8_t* water;
    const std::uint8_t* elevation;
    const std::uint8_t* grass;  // level 0
    const std::int16_t* shown;  // level 0
    std::int16_t* tiles;        // level 0
  };
  void Use_Columns(const Columns& columns);

 private:
  bool Playable(int v) const { return v >= 1 && v <= n_ - 1; }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x) + side_ * static_cast<std::size_t>(y); }
  // Where (x, y) lies in the surface's layers and tiles: as At, or column by column.
  std::size_t Wet_At(int x, int y) const {
    return static_cast<std::size_t>(x) * step_x_ + static_cast<std::size_t>(y) * step_y_;
  }
  // Mark_Surface_Draws on the rows from rowsFrom to rowsTo - 1.
  void Mark_Surface_Draws_Rows(std::uint8_t* marks, int rowsFrom, int rowsTo) const;
  void Surface(int x, int y);
  void Water(int x, int y);
  void Under(int x, int y);
  void Under_Row(int y, int first, int last);
  void Surface_Row(int y, int first, int last, std::vector<std::size_t>& held);
  void Water_Row(int y, int first, int last);

  bool fast_ = false;
  int n_ = 0;
  std::size_t side_ = 0;
  std::size_t level_ = 0;  // cells per level
  const std::uint8_t* elevation_ = nullptr;
  const std::uint8_t* water_ = nullptr;
  const std::uint8_t* grass_ = nullptr;  // level 0
  const std::uint8_t* under_ = nullptr;  // level 1 of the grass layer
  const std::int16_t* shown_ = nullptr;
  std::int16_t* out_ = nullptr;
  std::int16_t* surface_ = nullptr;  // the surface's tiles: out_, or the pass's columns
  bool columns_ = false;
  std::size_t step_x_ = 1;
  std::size_t step_y_ = 0;
  background::Climate climate_;
  std::array<std::int16_t, 256> open_{};  // by depth
  std::array<std::int16_t, 256> shore_{};  // by neighbour mask
  std::array<std::int16_t, 256> rock_{};
  // Underground tile of an inside cell: by neighbour mask where it holds rock, else 256 + what it holds.
  std::array<std::int16_t, 512> under_tiles_{};
  // Surface tile of a wet inside cell: by neighbour mask on the shore, else 256 + its depth.
  std::array<std::int16_t, 512> water_tiles_{};
  std::array<std::uint8_t, 512> ring_{};  // neighbour mask by 3 x 3 square of wet bits (row by row, from the upper left)
  bool hold_ = false;
  std::vector<std::size_t> held_;  // x * side + y
};

// shown[i] = pending[i] wherever pending[i] is above 0: the tiles a pass
// computed while the tick ran go to the shown map. pending is no longer than shown.
void Show_Pending_Tiles(std::span<const std::int16_t> pending, std::span<std::int16_t> shown);
// Every tile of a grid (a pass's pending tiles, a column block) set to tile.
void Fill_Tiles(std::span<std::int16_t> tiles, std::int16_t tile);
