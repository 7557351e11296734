// Background tiles of the whole map at once.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

// Recomputes the tile of every cell on both levels, as Update_Background_Map
// does cell by cell, without sending. New flat variants come from one game
// draw rather than one draw per cell.
void Update_Every_Background_Tile();
// Recomputes every tile and resends the players' views.
void modWorld_Update_All_Background();

struct WholeMapPass;

// The same pass run on a second thread while the caller does other work, as
// the world's load does while it reads the stores the tiles do not depend on.
// Everything the pass takes from the game state is taken when it is started;
// until Wait returns (the destructor waits too) the caller must leave the
// layers, the tile grids and the tile tables alone.
class Every_Background_Tile_Beside {
 public:
  Every_Background_Tile_Beside();
  ~Every_Background_Tile_Beside();
  Every_Background_Tile_Beside(const Every_Background_Tile_Beside&) = delete;
  Every_Background_Tile_Beside& operator=(const Every_Background_Tile_Beside&) = delete;
  void Wait();

 private:
  std::unique_ptr<WholeMapPass> pass_;
  std::thread worker_;
};
