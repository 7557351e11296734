#include "items/fire_spread.h"

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// This definition never burns, whatever item.ini gives it.
constexpr std::int16_t kFireproofItem = 326;

// Only these grass values are dry enough to catch.
bool Burnable_Grass(std::uint8_t grass) { return grass >= 6 && grass <= 9; }

// These grass values survive a burning item on their cell.
bool Lasting_Grass(std::uint8_t grass) { return grass == 18 || grass == 19; }

// The redraw is made with World_Busy turned over: from inside the world tick it
// reaches the live background, from the fast processing the pending copy.
void Burn_Grass(std::int16_t x, std::int16_t y, std::int16_t z) {
  Grass_Map.at(x, y, z) = 0;
  struct TurnedOver {
    TurnedOver() { World_Busy = World_Busy != 0 ? 0 : -1; }
    ~TurnedOver() { World_Busy = World_Busy != 0 ? 0 : -1; }
  };
  {
    TurnedOver turned;
    modWorld_Update_Background(x, y, z);
  }
  modWorld_Send_Update(x, y, z, 0);
}

// A new fire linked into the cell; 0 when none could be made.
std::int32_t Light_Fire(std::int16_t x, std::int16_t y, std::int16_t z) {
  const std::int32_t fire = modItem_Create_Item(FireItemID, 0);
  if (fire == 0) return 0;
  if (!modItem_Add_Item(fire, x, y, z)) {
    modItem_Del_Item(fire, 0);
    return 0;
  }
  return fire;
}

void Spread_To(std::int16_t x, std::int16_t y, std::int16_t z) {
  if (!Map_Check(x, y, z)) return;
  const std::int32_t n = MapItems.at(x, y, z);
  std::int32_t fire = 0;
  if (n == 0 || SurfaceWater.at(x, y) != 0) {
    if (SurfaceWater.at(x, y) != 0 || !Burnable_Grass(Grass_Map.at(x, y, z))) return;
    if (platform::Rnd() < 0.95) return;
    fire = Light_Fire(x, y, z);
    if (fire == 0) return;
    Burn_Grass(x, y, z);
  } else {
    const std::int16_t itemID = Items.at(n).ItemID;
    const ItemDef& def = ItemDefs.at(itemID);
    if (def.Class == ItemClassFire || def.FireCatch == 0 || itemID == kFireproofItem) return;
    if (platform::Rnd() > def.FireCatch / 100.0) return;
    modItem_Del_Item(n, 0);
    modItem_Update_Item(n, x, y, z, 0);
    fire = Light_Fire(x, y, z);
    if (fire == 0) return;
    modItem_Announce_Item(fire, x, y, z, -1, 0);
    if (!Lasting_Grass(Grass_Map.at(x, y, z))) Burn_Grass(x, y, z);
  }
  Items.at(fire).Data1 = 1;
}

}  // namespace

void modItem_Process_Fire(std::int32_t Index) {
  GuardWith(FixedLine("Error_modItem_Process_Fire"), [&] {
    if (FireItemID == 0) return;
    ItemRecord& self = Items.at(Index);
    if (self.Data1 >= 1) {
      self.Data1 = 0;
      return;
    }
    // Fires lit below grow the pool, so the fire's place is copied first.
    const std::int16_t x0 = self.Xpos, y0 = self.Ypos, z = self.Zpos;
    for (int x = x0 - 1; x <= x0 + 1; ++x) {
      for (int y = y0 - 1; y <= y0 + 1; ++y) {
        Spread_To(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), z);
      }
    }
  });
}
