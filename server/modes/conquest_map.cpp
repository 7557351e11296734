// The conquest map: one of two landscapes, taken in turn from one conquest
// game to the next, four team bases with their rooms underground, the flags
// and the troops. The layout is drawn for a map of 200 cells a side; the
// makers write the layers directly and recompute the tiles once at the end.
#include "modes/conquest_map.h"

#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "items/defs/item_lookup.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_delete.h"
#include "modes/conquest.h"
#include "monsters/monster_add.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/grass.h"
#include "world/terrain/ground_height.h"
#include "world/water/stream_walks.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Surface values written over level 0 by map 1 and map 2, and under the 3 by 3 patch round each
// flag.
constexpr std::int16_t kSurface1 = 21, kSurface2 = 9, kFlagGround = 16;
// Level 1 values for the base rooms: kRoomFloor covers the whole 11 by 11 square and kRoomInner
// its 5 by 5 core.
constexpr std::int16_t kRoomFloor = 118, kRoomInner = 108;

struct Corner {
  std::int16_t x, y;
};
// Lowest corner of each base square, the same four as kConquestBases.
constexpr Corner kBaseCorners[] = {{25, 25}, {165, 25}, {25, 165}, {165, 165}};

std::int16_t Nearest(double v) { return CInt16(v); }
// A coordinate from 0 to MAPSIZE inclusive, found by rounding Rnd() times MAPSIZE.
std::int16_t Across() { return Nearest(platform::Rnd() * Settings.MAPSIZE); }

// Drops any cell Map_Check refuses, so callers may pass raw random draws.
void Place(std::int16_t item, std::int16_t x, std::int16_t y, std::int16_t z = 0, std::int16_t forced = 0) {
  if (Map_Check(x, y, z) == 0) return;
  modItem_Place_Item(item, x, y, z, 1, forced, 1, -1);
}

// Writes every level 0 cell from 0 to MAPSIZE inclusive on both axes.
void Fill_Surface(std::uint8_t value) {
  for (int x = 0; x <= Settings.MAPSIZE; ++x) {
    for (int y = 0; y <= Settings.MAPSIZE; ++y) Grass_Map(x, y, 0) = value;
  }
}

}  // namespace

void modWorld_Make_Conquest_Map_1() {
  Guard("modWorld_Make_Conquest_Map_1", [] {
    // The loop runs hills + 1 times, giving 201 to 401 raises, each of 100 to 1100 at a random
    // point.
    const int hills = Nearest(platform::Rnd() * 200 + 200);
    for (int k = 0; k <= hills; ++k) {
      const std::int16_t x = Across();
      const std::int16_t y = Across();
      const std::int16_t count = Nearest(platform::Rnd() * 1000 + 100);
      std::int16_t step = 1;
      Raise_Map(x, y, count, step, 0);
    }
    Fill_Surface(kSurface1);
    // Items 166 to 173 each get 50 to 100 random placements. These have no water check, unlike the
    // scatter below.
    for (std::int16_t item = 166; item <= 173; ++item) {
      const int m = Nearest(platform::Rnd() * 50 + 50);
      for (int i = 0; i < m; ++i) {
        const std::int16_t x = Across();
        const std::int16_t y = Across();
        Place(item, x, y);
      }
    }
    modWorld_Add_Scatter(144, Nearest(platform::Rnd() * 50 + 50));
    modWorld_Add_Scatter(145, Nearest(platform::Rnd() * 50 + 50));
    modWorld_Add_Scatter(146, Nearest(platform::Rnd() * 50 + 50));
    modWorld_Add_Scatter(147, Nearest(platform::Rnd() * 25 + 25));
    static constexpr Corner kForests[] = {{100, 30}, {30, 100}, {100, 170}, {170, 100}, {100, 100}, {100, 100}};
    // Nearest(Rnd()*5) can round up to 5, so the list has six entries with the centre twice.
    const Corner c = kForests[Nearest(platform::Rnd() * 5)];
    modWorld_Add_Forest(388, c.x, c.y, 6, Nearest(platform::Rnd() * 10 + 10));
  });
}

void modWorld_Make_Conquest_Map_2() {
  Guard("modWorld_Make_Conquest_Map_2", [] {
    const int size = Settings.MAPSIZE;
    // With MAPSIZE 200 this is 20 to 60, and the loop builds one block more than that.
    const int blocks = static_cast<int>(platform::Rnd() * 0.2 * size + 0.1 * size);
    for (int k = 0; k <= blocks; ++k) {
      // Origins lie from 10 to MAPSIZE-40, for example 10..160 on a map of 200, so blocks may run
      // past the edge; those cells are skipped below.
      const std::int16_t x0 = Nearest(platform::Rnd() * (size - 50) + 10);
      const std::int16_t y0 = Nearest(platform::Rnd() * (size - 50) + 10);
      std::int16_t h = Nearest(platform::Rnd() * 7 + 3);
      // On a map of 200 a block is normally 10 to 30 cells a side; a draw above 0.8 makes it 20 to
      // 60. The inclusive loops add one cell to each side.
      int w = Nearest(platform::Rnd() * size / 10.0 + 10);
      int d = Nearest(platform::Rnd() * size / 10.0 + 10);
      if (platform::Rnd() > 0.8) {
        w = Nearest(platform::Rnd() * size / 5.0 + 20);
        d = Nearest(platform::Rnd() * size / 5.0 + 20);
      }
      // A draw above 0.9 digs the block down with Lower_Map instead of raising it.
      if (platform::Rnd() > 0.9) h = static_cast<std::int16_t>(-h);
      for (int i = 0; i <= w; ++i) {
        for (int j = 0; j <= d; ++j) {
          const int x = x0 + i, y = y0 + j;
          if (x > size || y > size || Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0) == 0) {
            continue;
          }
          std::int16_t step = 1;
          if (h > 0) {
            Raise_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), h, step, 0);
          } else {
            Lower_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(-h), step, 0,
                      -1);
          }
        }
      }
    }
    Fill_Surface(kSurface2);
    // Nine streams start from random points, each with its direction starting at 0.
    for (int k = 0; k < 9; ++k) {
      const std::int16_t x = Across();
      const std::int16_t y = Across();
      std::int16_t direction = 0;
      modWorld_Create_Full_Stream(x, y, direction, -1);
    }
    for (std::int16_t item = 120; item <= 135; ++item) modWorld_Add_Scatter(item, 50);
    static constexpr std::int16_t kForestItems[] = {102, 104, 106, 151, 152, 153, 154, 155,
                                                    156, 159, 160, 161, 162, 163, 164};
    // 11 passes over the 15 items make 165 forests, each with 50 tries within 20 cells of a random
    // centre.
    for (int pass = 0; pass < 11; ++pass) {
      for (const std::int16_t item : kForestItems) {
        const std::int16_t x = Across();
        const std::int16_t y = Across();
        modWorld_Add_Forest(item, x, y, 20, 50);
      }
    }
  });
}

// Each try rounds a point within spread of the centre on both axes; for example, spread 6 round
// (100, 30) gives 94..106 by 24..36. Off-map and water cells are skipped, so fewer than tries
// items may land.
void modWorld_Add_Forest(std::int16_t item, std::int16_t cx, std::int16_t cy, std::int16_t spread, std::int16_t tries) {
  Guard("modWorld_Add_Forest", [&] {
    for (int i = 0; i < tries; ++i) {
      const std::int16_t x = Nearest(platform::Rnd() * 2 * spread + cx - spread);
      const std::int16_t y = Nearest(platform::Rnd() * 2 * spread + cy - spread);
      if (Map_Check(x, y, 0) != 0 && SurfaceWater(x, y) == 0) Place(item, x, y);
    }
  });
}

void modWorld_Add_Scatter(std::int16_t item, std::int16_t tries) {
  Guard("modWorld_Add_Scatter", [&] {
    for (int i = 0; i < tries; ++i) {
      const std::int16_t x = Across();
      const std::int16_t y = Across();
      // The draws reach MAPSIZE itself, which the grids hold but no item may take.
      if (Map_Check(x, y, 0) != 0 && SurfaceWater(x, y) == 0) Place(item, x, y);
    }
  });
}

void modWorld_Setup_Bases() {
  Guard("modWorld_Setup_Bases", [] {
    // Tested before anything is written, so a small map is left whole
    // instead of with half a layout.
    if (Settings.MAPSIZE <= kConquestLayoutEdge) RaiseError(ErrorKind::SubscriptOutOfRange);
    // With no positive id, no lights are placed, but the rooms are still built.
    const std::int16_t light = modItemDef_ItemID(std::string("SHIP LIGHT"));
    for (const Corner& o : kBaseCorners) {
      for (int b = 0; b <= 10; ++b) {
        for (int c = 0; c <= 10; ++c) {
          const std::int16_t x = static_cast<std::int16_t>(o.x + b), y = static_cast<std::int16_t>(o.y + c);
          // Offsets 5..9 on both axes form the 5 by 5 inner room in the square's far corner.
          const bool inner = b >= 5 && b <= 9 && c >= 5 && c <= 9;
          Grass_Map(x, y, 1) = inner ? kRoomInner : kRoomFloor;
          // Items on level 0 over each room cell are removed.
          modItem_Delete_From_Map(x, y, 0);
          const bool rim = b == 0 || b == 10 || c == 0 || c == 10;
          // Even offsets on the rim give 20 lights per base: 6 along each of two sides and 4 more
          // along each of the other two.
          if (light > 0 && b % 2 == 0 && c % 2 == 0 && rim) Place(light, x, y, 1, -1);
        }
      }
    }
    for (const Corner& o : kBaseCorners) {
      // Levelled only after all four squares are written, over the same 11 by 11 areas.
      modWorld_Level_Land(o.x, o.y, static_cast<std::int16_t>(o.x + 10), static_cast<std::int16_t>(o.y + 10), -1);
    }
    static constexpr std::int16_t kPlaces[] = {30, 100, 170};
    for (const std::int16_t x : kPlaces) {
      for (const std::int16_t y : kPlaces) {
        int which = 0;
        // Places with 100 in either coordinate, the middle cross of five, take TeamFlags entry 0.
        // Each corner place takes the team 1 to 4 in the order of kConquestCorners.
        if (x == 100 || y == 100) which = 0;
        else if (x == 30 && y == 30) which = 1;
        else if (x == 170 && y == 30) which = 2;
        else if (x == 170 && y == 170) which = 3;
        else which = 4;
        const std::int16_t flag = Settings.TeamFlags.at(static_cast<std::size_t>(which));
        // A flag setting of 0 or less leaves that place without a flag, a ground patch or
        // levelling.
        if (flag <= 0) continue;
        Place(flag, x, y, 0, -1);
        for (int i = -1; i <= 1; ++i) {
          // The 3 by 3 patch centred on the flag gets kFlagGround and is then levelled.
          for (int j = -1; j <= 1; ++j) Grass_Map(x + i, y + j, 0) = kFlagGround;
        }
        modWorld_Level_Land(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1),
                            static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), -1);
      }
    }
    // Tiles are recomputed once over both levels, after every layer write above.
    for (std::int16_t level = 0; level <= 1; ++level) {
      for (int x = 0; x <= Settings.MAPSIZE; ++x) {
        for (int y = 0; y <= Settings.MAPSIZE; ++y) {
          Update_Background_Map(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), level);
        }
      }
    }
  });
}

void modWorld_Add_Troops() {
  Guard("modWorld_Add_Troops", [] {
    if (WorldState.WorldRunning == 0) {
      // The timed events only run once the world runs: the troops wait there.
      modEvent_Add_Event(Add_Troops, GetTime() + 5, 0, 0, 0, 0, 0, 0);
      return;
    }
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      // Every active monster is removed first, so only this round's troops remain.
      if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), 0, -1);
    }
    struct Team {
      std::int16_t first, second, cx, cy;
    };
    static constexpr Team kTeams[] = {{50, 51, 30, 30}, {60, 61, 170, 30}, {70, 71, 170, 170}, {80, 81, 30, 170}};
    // Five rounds of two kinds for four teams make 40 troops, each within 5 cells of its team's
    // corner on level 0.
    for (int round = 0; round < 5; ++round) {
      for (const Team& t : kTeams) {
        for (const std::int16_t n : {t.first, t.second}) {
          const std::int16_t x = Nearest(platform::Rnd() * 10 - 5 + t.cx);
          const std::int16_t y = Nearest(platform::Rnd() * 10 - 5 + t.cy);
          modMonster_Add(n, x, y, 0);
        }
      }
    }
  });
}

void modWorld_Make_Conquest_Map() {
  Guard("modWorld_Make_Conquest_Map", [] {
    // A stored type of 0 or 2 gives map 1 and 1 gives map 2, so the landscapes take turns.
    std::int16_t type = static_cast<std::int16_t>(WorldState.ConquestMapType + 1);
    if (type > 2) type = 1;
    WorldState.ConquestMapType = type;
    if (type == 1) modWorld_Make_Conquest_Map_1();
    if (type == 2) modWorld_Make_Conquest_Map_2();
    // Bases go on after the landscape, so their rooms, flags and tiles are written over it.
    modWorld_Setup_Bases();
    modWorld_Add_Troops();
  });
}
