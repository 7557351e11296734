/*
 * Runs the per-item steps for items that walk by themselves, change form near other items, warm
 * characters beside them, or hatch monsters. A walking item's MoveType is a keypad direction:
 * modItem_Process_Goto turns a goal into one, and modItem_Process_MoveType takes the step. When a
 * step is blocked, modItem_Process_MoveType reverses the direction so the next pass goes back. A
 * character standing on a moving item is warped along with it. Presence_Map holds a slot plus one.
 */
#include "items/item_steps.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "magic/warps.h"
#include "monsters/monster_add.h"
#include "platform/random.h"
#include "players/body_temperature.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kWarmthColor = 18;
// Each warming adds 20 and never lifts warmth past 200; 190 becomes 200, not 210.
constexpr std::int16_t kWarmthStep = 20;
constexpr std::int16_t kWarmthMost = 200;
constexpr int kFirstMonsterSlot = 100;

struct Step {
  int dx;
  int dy;
};

// Keypad layout, y growing downward; index 0 unused.
constexpr Step kSteps[10] = {{0, 0},  {-1, 1},  {0, 1},  {1, 1},  {-1, 0},
                             {0, 0},  {1, 0},   {-1, -1}, {0, -1}, {1, -1}};

// Swaps each keypad direction with its opposite. 5, 0 and any value outside 1..9 come back
// unchanged, so a random walker stays random.
std::int16_t Reversed(std::int16_t moveType) {
  switch (moveType) {
    case 1: return 9;
    case 9: return 1;
    case 2: return 8;
    case 8: return 2;
    case 3: return 7;
    case 7: return 3;
    case 4: return 6;
    case 6: return 4;
    default: return moveType;
  }
}

// The slot standing on the cell, or -1; cells off the grids hold nobody.
int Standing_On(int x, int y, int z) {
  if (!Map_Inside_Grids(x, y, z)) return -1;
  const std::int16_t mark = Presence_Map.at(x, y, z);
  // Zero marks an empty cell, so mark 3 is slot 2 and mark 1 is slot 0.
  return mark > 0 ? mark - 1 : -1;
}

// Index 0 stands for no item on the cell and never matches.
bool Proximity_Match(const ItemDef& def, std::int32_t index) {
  if (index == 0) return false;
  const std::int16_t id = Items.at(index).ItemID;
  return id == def.ProximityID || id == def.ProximityID2 || id == def.ProximityID3;
}

}  // namespace

void modItem_Process_MoveType_Change_Direction(std::int32_t Index) {
  Guard("modItem_Process_MoveType_Change_Direction", 0, [&] {
    ItemRecord& it = Items.at(Index);
    it.MoveType = Reversed(it.MoveType);
    return 0;
  });
}

void modItem_Process_Goto(std::int32_t Index) {
  Guard("modItem_Process_Goto", 0, [&] {
    ItemRecord& it = Items.at(Index);
    // A goal of (0, 0) means no goal, so the origin itself is never pursued.
    if (it.GotoX == 0 && it.GotoY == 0) return 0;
    if (it.Xpos == it.GotoX && it.Ypos == it.GotoY) {
      it.GotoX = 0;
      it.GotoY = 0;
      it.MoveType = 0;
      return 0;
    }
    // The step is diagonal while both axes differ and straight once one axis matches. From (10,10)
    // to (13,12) this gives 3, 3, then 6. In the last branch sy is never 0, because matching x and
    // y already returned above.
    const int sy = it.Ypos < it.GotoY ? 1 : (it.Ypos > it.GotoY ? -1 : 0);
    if (it.Xpos < it.GotoX) {
      it.MoveType = sy > 0 ? 3 : (sy < 0 ? 9 : 6);
    } else if (it.Xpos > it.GotoX) {
      it.MoveType = sy > 0 ? 1 : (sy < 0 ? 7 : 4);
    } else {
      it.MoveType = sy > 0 ? 2 : 8;
    }
    return 0;
  });
}

bool modItem_Process_MoveType(std::int32_t Index) {
  return Guard("modItem_Process_MoveType", false, [&] {
    // This is a copy: the old position must outlive modItem_Move_Item for the map update, the
    // rider's warp and the trail.
    const ItemRecord start = Items.at(Index);
    int dx = 0;
    int dy = 0;
    // 5 is the keypad centre: no step and no reversal.
    if (start.MoveType == 5) return false;
    if (start.MoveType >= 1 && start.MoveType <= 9) {
      dx = kSteps[start.MoveType].dx;
      dy = kSteps[start.MoveType].dy;
    } else {
      // Each axis is a draw times 3, truncated, minus 1, and both are redrawn until they are not
      // both zero. Draws 0.9 and 0.0 give (+1, -1). MoveType is left as it was.
      while (dx == 0 && dy == 0) {
        dx = static_cast<int>(platform::Rnd() * 3) - 1;
        dy = static_cast<int>(platform::Rnd() * 3) - 1;
      }
    }
    const int tx = start.Xpos + dx;
    const int ty = start.Ypos + dy;
    const int z = start.Zpos;
    const int rider = Standing_On(start.Xpos, start.Ypos, z);
    // With a rider aboard and someone on the target, the step is refused without reversing, so the
    // same direction is tried next pass.
    if (rider >= 0 && Standing_On(tx, ty, z) >= 0) return false;
    // Every refusal below turns the item round before returning false.
    const auto blocked = [&] {
      modItem_Process_MoveType_Change_Direction(Index);
      return false;
    };
    if (!Map_Inside_Grids(tx, ty, z)) return blocked();
    // A raft steps only onto cells with surface water.
    if (ItemDefs.at(start.ItemID).Class == ItemClassRaft && SurfaceWater.at(tx, ty) == 0) return blocked();
    // On level 1 a step needs a nonzero Grass_Map cell.
    if (z == 1 && Grass_Map.at(tx, ty, 1) == 0) return blocked();
    if (modItem_Move_Item(Index, static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), -1) == 0) {
      return blocked();
    }
    modItem_Update_Item(Index, start.Xpos, start.Ypos, start.Zpos, 0);
    if (rider >= 0) {
      auto wx = static_cast<std::int16_t>(tx);
      auto wy = static_cast<std::int16_t>(ty);
      modMagic_Do_Warp(static_cast<std::int16_t>(rider), wx, wy, start.Zpos, -1, 0, 0, 0);
    }
    // A trail item, if the definition names one, is left on the cell just vacated.
    const std::int16_t trail = ItemDefs.at(start.ItemID).MoveTrail;
    if (trail > 0) modItem_Place_Item(trail, start.Xpos, start.Ypos, start.Zpos, 1, 0, 1, -1);
    return true;
  });
}

bool modItem_Process_Proximity(ItemRecord& item) {
  return Guard("modItem_Process_Proximity", false, [&] {
    const ItemDef& def = ItemDefs.at(item.ItemID);
    const int range = def.ProximityRange;
    bool found = false;
    // Scans the square of side 2*range+1 on level 0 and stops at the first match; range 0 tests
    // only the item's own cell.
    for (int dx = -range; dx <= range && !found; ++dx) {
      for (int dy = -range; dy <= range && !found; ++dy) {
        const int x = item.Xpos + dx;
        const int y = item.Ypos + dy;
        // Coordinates outside the int16 range are skipped before the cast, so they cannot wrap
        // onto other cells.
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) continue;
        if (!Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0)) continue;
        found = Proximity_Match(def, MapItems.at(x, y, 0)) || Proximity_Match(def, MapItems.at(x, y, 1));
      }
    }
    // No match picks the negative form. A form of 0 or less leaves ItemID as it was and returns
    // false.
    const std::int16_t next = found ? def.ProximityChangeID : def.ProximityNegativeChangeID;
    if (next <= 0) return false;
    item.ItemID = next;
    return true;
  });
}

void modItem_Process_Warmth_Radius(std::int32_t Index) {
  Guard("modItem_Process_Warmth_Radius", 0, [&] {
    const ItemRecord& it = Items.at(Index);
    const std::string text =
        std::string("A ").append(ItemDefs.at(it.ItemID).Name.Trimmed()).append(" has warmed you.");
    // Only the 3×3 block on the item's own level is warmed, by one step per fire per pass, so a
    // character beside two fires gains 40.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const auto x = static_cast<std::int16_t>(it.Xpos + dx);
        const auto y = static_cast<std::int16_t>(it.Ypos + dy);
        if (!Map_Check(x, y, it.Zpos)) continue;
        const std::int16_t mark = Presence_Map.at(x, y, it.Zpos);
        // Marks 0 and 1 are skipped: an empty cell and slot 0.
        if (mark <= 1) continue;
        PlayerRecord& p = Player.at(mark - 1);
        if (p.ConnectionIndex == NoConnection) continue;
        p.Warmth = static_cast<std::int16_t>(p.Warmth + kWarmthStep > kWarmthMost ? kWarmthMost
                                                                                  : p.Warmth + kWarmthStep);
        // Exactly 20 after the step means the warmth was 0 before.
        if (p.Warmth == kWarmthStep) modPlayer_Temp_Effect(static_cast<std::int16_t>(mark - 1), -1);
        // The text is sent on every pass, even at the cap.
        Send_V_Text(p.ConnectionIndex, text, kWarmthColor, 0);
      }
    }
    return 0;
  });
}

bool modItem_Process_SpawnMonster(ItemRecord& item) {
  return Guard("modItem_Process_SpawnMonster", false, [&] {
    const ItemDef& def = ItemDefs.at(item.ItemID);
    item.MonsterSpawnCount = Add16(item.MonsterSpawnCount, Settings.SPEEDUPGROWTH + 1);
    if (item.MonsterSpawnCount <= def.SpawnMonsterTimeout) return false;
    // Past the timeout the counter is held at the timeout, so each later pass is one roll and one
    // free-cell check from hatching.
    item.MonsterSpawnCount = def.SpawnMonsterTimeout;
    const float roll = static_cast<float>(platform::Rnd() * 100);
    // With chance 50, a draw of 0.1 gives 10 and passes; 0.9 gives 90 and fails.
    if (!(roll < def.SpawnMonsterChance)) return false;
    if (Standing_On(item.Xpos, item.Ypos, item.Zpos) >= 0) return false;
    // The counter restarts here even when the kind's limit below stops the hatch.
    item.MonsterSpawnCount = 0;
    int sameKind = 0;
    int tames = 0;
    for (int j = kFirstMonsterSlot; j <= Player.Upper(); ++j) {
      const PlayerRecord& p = Player.at(j);
      if (p.InUse == 0) continue;
      if (p.MonsterNo == def.SpawnMonster) ++sameKind;
      // Tames are counted only for a positive owner in Data5.
      if (item.Data5 > 0 && p.TameOwnerIndex == item.Data5) ++tames;
    }
    if (sameKind >= Settings.MAXREPRODUCECOUNT) return false;
    const std::int16_t slot = modMonster_Add(def.SpawnMonster, item.Xpos, item.Ypos, item.Zpos);
    // With Data5 at 0 this sets TameOwnerIndex to 0.
    if (slot > 0 && tames < Settings.MAXTAMECOUNT) Player.at(slot).TameOwnerIndex = item.Data5;
    // Each hatch uses up one of the stack, and the last one clears ItemID.
    if (item.Quantity > 1) {
      item.Quantity -= 1;
    } else {
      item.ItemID = 0;
    }
    return true;
  });
}
