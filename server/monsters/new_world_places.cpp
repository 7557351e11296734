#include "monsters/new_world_places.h"

#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/map/item_cell_tests.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "world/view/presence.h"
#include "world/world_maps.h"

namespace {

bool Water_Bound(const PlayerRecord& p) {
  return MonsterDef_Active(p.MonsterNo) && MonsterDefs.at(p.MonsterNo).WaterMove != 0;
}

bool Marked_In_Place(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  return Map_Inside_Grids(p.Xpos, p.Ypos, p.Zpos) && Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) == slot + 1;
}

// A new world is often dug nowhere underground: a level without one dug cell
// is not searched cell by cell for every monster that stood on it.
bool Any_Dug_Cell() {
  const int n = Settings.MAPSIZE;
  for (int x = 1; x < n; ++x) {
    for (int y = 1; y < n; ++y) {
      if (Grass_Map.at(x, y, 1) != 0) return true;
    }
  }
  return false;
}

// Rings of growing radius around (x, y) on level z, the cell itself first.
bool Nearest_Suiting(std::int16_t slot, int x, int y, int z, int& foundX, int& foundY) {
  for (int r = 0; r <= Settings.MAPSIZE; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      const int step = (std::abs(dx) == r || r == 0) ? 1 : 2 * r;
      for (int dy = -r; dy <= r; dy += step) {
        if (!Monster_Cell_Suits(slot, x + dx, y + dy, z)) continue;
        foundX = x + dx;
        foundY = y + dy;
        return true;
      }
    }
  }
  return false;
}

void Stand(std::int16_t slot, int x, int y, int z) {
  Presence_Map.at(x, y, z) = static_cast<std::int16_t>(slot + 1);
  PlayerRecord& p = PlayerAt(slot);
  p.Xpos = static_cast<std::int16_t>(x);
  p.Ypos = static_cast<std::int16_t>(y);
  p.Zpos = static_cast<std::int16_t>(z);
}

// The home it walks back to lies on the old map: the new place is its home now.
void Move_Home(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  const int m = p.MonsterIndex;
  if (m < 1 || m > Monsters.Upper() || Monsters.at(m).PlayerIndex != slot) return;
  MonsterRecord& r = Monsters.at(m);
  r.HomeX = p.Xpos;
  r.HomeY = p.Ypos;
  r.HomeZ = p.Zpos;
}

}  // namespace

bool Monster_Cell_Suits(std::int16_t slot, int x, int y, int z) {
  if (Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z)) == 0)
    return false;
  if (Presence_Map.at(x, y, z) != 0) return false;
  if (modItem_Block(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z), slot) !=
      0) {
    return false;
  }
  if (z == 1) return Grass_Map.at(x, y, 1) != 0;
  const bool wet = SurfaceWater.at(x, y) != 0;
  return Water_Bound(PlayerAt(slot)) ? wet : !wet;
}

void modMonster_Place_On_New_World() {
  Guard("modMonster_Place_On_New_World", [] {
    int placed = 0;
    int moved = 0;
    const bool dug = Any_Dug_Cell();
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.ConnectionIndex != NoConnection) continue;
      const auto slot = static_cast<std::int16_t>(s);
      if (Marked_In_Place(slot)) continue;
      // One monster that cannot be placed does not keep the others off the map.
      Guard("modMonster_Place_On_New_World", [&] {
        const int x = p.Xpos, y = p.Ypos, oldZ = p.Zpos;
        const int z = oldZ == 1 ? 1 : 0;
        int fx = 0, fy = 0;
        if ((z == 0 || dug) && Nearest_Suiting(slot, x, y, z, fx, fy)) {
          Stand(slot, fx, fy, z);
        } else if (z == 1 && Nearest_Suiting(slot, x, y, 0, fx, fy)) {
          Stand(slot, fx, fy, 0);
        } else {
          // No ground of its kind anywhere: any free cell rather than none.
          modWorld_Add_Player(slot);
          if (!Marked_In_Place(slot)) {
            Add_Log("WARNING modMonster_Place_On_New_World : no free cell for " + PlayerAt(slot).Name.Trimmed());
            return;
          }
        }
        ++placed;
        const PlayerRecord& now = PlayerAt(slot);
        if (now.Xpos != x || now.Ypos != y || now.Zpos != oldZ) {
          ++moved;
          Move_Home(slot);
        }
        PlayerAt(slot).InWater = 0;
      });
    }
    if (placed > 0) {
      Add_Log("New world: " + std::to_string(placed) + " monsters placed on the new map (" + std::to_string(moved) +
              " moved to a cell that suits them)");
    }
  });
}
