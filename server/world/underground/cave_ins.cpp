/*
 * Decides whether the dug block round an underground cell collapses, and carries out the collapse.
 * Unsupported counts the open cells of the 3 x 3 block and gives up at the first brace surface or
 * wall item. modWorld_Check_CaveIn then lets the block hold on a draw above 0.75, and otherwise
 * collapses each cell inside the map on its own draw below 50 of 100. Collapse closes the cell,
 * lowers the ground, wipes chosen surfaces round it, may destroy its item and hurts whoever stands
 * in it.
 */
#include "world/underground/cave_ins.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Level 1 is underground; Collapse uses level 0 for the surface above.
constexpr int kUnder = 1;


bool Inside(int x, int y) { return Map_Check(S16(x), S16(y), kUnder) != 0; }

bool Wall_Under(int x, int y) {
  const std::int32_t index = MapItems(x, y, kUnder);
  return index != 0 && ItemDefs(Items(index).ItemID).Class == ItemClassWall;
}

// True when the block may fall: enough open cells and nothing holding it.
bool Unsupported(int x, int y) {
  int open = 0;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      const int cx = x + i;
      const int cy = y + j;
      if (!Inside(cx, cy)) continue;
      const int g = Grass_Map(cx, cy, kUnder);
      // A brace anywhere in the block holds it whatever the count. A MININGBRACESURFACE of 0
      // matches no cell, since the nonzero test comes first.
      if (g != 0 && g == Settings.MININGBRACESURFACE) return false;
      if (g != 0) ++open;
      if (Wall_Under(cx, cy)) return false;
    }
  }
  // With MININGHAZARD 3, four open cells may fall and three hold.
  return open > Settings.MININGHAZARD;
}

// CAVEINANIMATION defaults to 0, 0: no animation, not animation number 0.
void Animate(std::int16_t animation, int x, int y) {
  if (animation > 0) modMisc_Send_Animation(animation, S16(x), S16(y), kUnder, 0);
}

// Halves go to the even number: 28.5 gives 28 and 29.5 gives 30.
std::int16_t Nearest(double v) { return static_cast<std::int16_t>(RoundHalfEven(v)); }

void Hurt(std::int16_t slot, int cx, int cy) {
  // The first draw gives 10 to 30 damage, and a second draw above 0.95 replaces it with 30 to 70.
  // With every draw at 0.97, 29.4 rounds to 29, then 68.8 rounds to 69.
  std::int16_t d = Nearest(platform::Rnd() * 20 + 10);
  if (platform::Rnd() > 0.95) d = Nearest(platform::Rnd() * 40 + 30);
  modPlayer_Reduce_Life(slot, d, -1, 0);
  modPlayer_Send_Stats(slot);
  Animate(Settings.CAVEINANIMATION2, cx, cy);
  Send_V_Text(PlayerAt(slot).ConnectionIndex,
              std::string("You have been caved in and suffer ").append(std::to_string(d)).append(" damage!!!"), 3, 0);
}

void Collapse(int cx, int cy) {
  Grass_Map(cx, cy, kUnder) = 0;
  std::int16_t step = 1;
  Lower_Map(S16(cx), S16(cy), 1, step, -1, -1);
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      const int nx = cx + i;
      const int ny = cy + j;
      if (!Inside(nx, ny)) continue;
      // Surface values of 100 or more in the block round the cell are wiped, and the tiles of both
      // levels are recomputed.
      if (Grass_Map(nx, ny, 0) >= 100) Grass_Map(nx, ny, 0) = 0;
      modWorld_Update_Background(S16(nx), S16(ny), kUnder);
      modWorld_Update_Background(S16(nx), S16(ny), 0);
    }
  }
  const std::int32_t item = MapItems(cx, cy, kUnder);
  if (item != 0 && Settings.CAVEINITEMDESTROY) {
    modItem_Update_Item(item, S16(cx), S16(cy), kUnder, 0);
    modItem_Del_Item(item, 0);
  }
  const std::int16_t present = Presence_Map(cx, cy, kUnder);
  // Presence_Map holds a player's slot plus one, with 0 for nobody.
  if (present > 0) Hurt(S16(present - 1), cx, cy);
  Animate(Settings.CAVEINANIMATION1, cx, cy);
}

}  // namespace

void modWorld_Check_CaveIn(std::int16_t x, std::int16_t y) {
  Guard("modWorld_Check_CaveIn", [&] {
    if (Settings.MININGHAZARD == 0) return;
    if (!Unsupported(x, y)) return;
    // Above 0.75 the block holds for this call.
    if (platform::Rnd() > 0.75) return;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const int cx = x + i;
        const int cy = y + j;
        if (!Inside(cx, cy)) continue;
        const double a = platform::Rnd() * 100;
        // A cell that does not fall only warns whoever stands in it.
        if (a < 50) {
          Collapse(cx, cy);
        } else if (const std::int16_t present = Presence_Map(cx, cy, kUnder); present > 0) {
          Send_V_Text(PlayerAt(present - 1).ConnectionIndex, "Cave in!!!", 7, 0);
        }
      }
    }
    // One update is sent for the whole block after every cell is settled.
    modWorld_Send_Update(x, y, kUnder, -1);
  });
}
