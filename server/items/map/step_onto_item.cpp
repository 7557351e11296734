/*
 * Runs what the item under a mover does once he stands on it. The item's class chooses the action.
 * A cave entrance takes a permitted mover down, digging the first passage and leaving an exit
 * below when needed. A cave exit takes him up, a trap springs and a ball is kicked. Then, for
 * non-administrators, stand damage applies to the cell he now stands on, and the item first
 * stepped onto takes its StepOnID. stage records how far the run got, for the error line. The
 * result is true only after a cave move.
 */
#include "items/map/step_onto_item.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/map/ball_game.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "items/map/stand_damage.h"
#include "items/map/step_on_check.h"
#include "items/map/trap_effects.h"
#include "magic/warps.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/terrain/background_tiles.h"
#include "world/world_maps.h"
#include "world/world_state_send.h"

namespace {

constexpr std::int32_t kRefusalColor = 6;
constexpr std::int16_t kSurface = 0;
constexpr std::int16_t kUnderground = 1;

// Monsters take a cave only behind their leader; characters by the entrance's level range.
bool May_Use_Cave(std::int16_t mover, const ItemRecord& entrance) {
  const PlayerRecord& p = PlayerAt(mover);
  // Monsters need no level range and get no text; only those in follow mode go down or up.
  if (p.ConnectionIndex == NoConnection) return Monsters.at(p.MonsterIndex).Mode == MonsterModeFollow;
  if (Item_Level_Range_Passes(p, entrance.Data3, entrance.Data4)) return true;
  Send_V_Text(p.ConnectionIndex,
              "Warp failed. Level restricted from " + Item_Level_Range_Text(entrance.Data3, entrance.Data4),
              kRefusalColor, 0);
  return false;
}

void Place_Cave_Exit(std::int16_t x, std::int16_t y) {
  // The exit's kind is looked up by the name "cave exit" at each placement.
  modItem_Place_Item(modItemDef_ItemID(std::string("cave exit")), x, y, kUnderground, 1, 0, 1, -1);
}

// No animations and no "Warp!": a cave is walked through, not cast.
void Cave_Warp(std::int16_t mover, std::int16_t x, std::int16_t y, std::int16_t level) {
  modMagic_Do_Warp(mover, x, y, level, 0, 0, 0, 0);
  // The world state is sent once the mover is on the new level.
  modWorld_Send_World_State(mover);
}

void Dig_First_Descent(std::int16_t mover, std::int16_t x, std::int16_t y) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const auto cx = static_cast<std::int16_t>(x + dx), cy = static_cast<std::int16_t>(y + dy);
      // Each cell of the 3×3 around the entrance is dug only if unclaimed land is usable or the
      // cell is the mover's own land; e.g. on a parcel he owns covering x 0..19, an entrance at x
      // 20 digs only column 19.
      if (Settings.USABLEUNCLAIMEDLAND != 0 || modMisc_Is_My_Land(mover, cx, cy, kUnderground, -1) != 0) {
        // A 1 marks an underground cell as dug; a 0 under the entrance is what marks a first
        // descent.
        Grass_Map.at(cx, cy, kUnderground) = 1;
      }
    }
  }
  // The entrance may lie next to the map's edge: the block around it is
  // clipped to the grids rather than reaching past them.
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) {
      if (!Map_Inside_Grids(x + dx, y + dy, kUnderground)) continue;
      Update_Under_Background_Map(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), kUnderground);
    }
  }
}

}  // namespace

bool modItem_Step_Onto_Item(std::int16_t mover, std::int16_t PortalTest) {
  // stage lives outside the guarded body, so the error line reports the last value that was set.
  int stage = 0;
  const auto line = [&stage](const std::string& d) {
    return std::string("Error_modItem_Step_Onto_Item : ").append(d).append(" : stage=").append(std::to_string(stage));
  };
  return GuardWith(line, false, [&]() -> bool {
    const PlayerRecord& p = PlayerAt(mover);
    const std::int16_t x = p.Xpos, y = p.Ypos, z = p.Zpos;
    if (Map_Check(x, y, z) == 0) return false;
    std::int32_t index = MapItems.at(x, y, z);
    if (index == 0) return false;
    stage = 1;

    bool caveMove = false;
    switch (ItemDefOrBlank(Items.at(index).ItemID).Class) {
      case ItemClassCaveDown: {
        stage = 100;
        const bool may = May_Use_Cave(mover, Items.at(index));
        stage = 110;
        if (!may) break;
        stage = 111;
        // An undug cell below the entrance means this is the first descent there.
        if (Grass_Map.at(x, y, kUnderground) == 0) {
          Dig_First_Descent(mover, x, y);
          Place_Cave_Exit(x, y);
          stage = 112;
        } else {
          stage = 113;
          // Land plots never get an exit placed automatically; elsewhere an exit is added only
          // when none is already below.
          if (modMisc_Is_Land_Plot(x, y, 0) == 0) {
            const std::int32_t below = MapItems.at(x, y, kUnderground);
            if (below == 0 || ItemDefOrBlank(Items.at(below).ItemID).Class != ItemClassCaveUp) Place_Cave_Exit(x, y);
          }
        }
        stage = 114;
        // The descent happens whether or not an exit was placed.
        Cave_Warp(mover, x, y, kUnderground);
        caveMove = true;
        break;
      }
      case ItemClassCaveUp: {
        stage = 200;
        if (p.ConnectionIndex != NoConnection) stage = 201;
        const bool may = May_Use_Cave(mover, Items.at(index));
        stage = 202;
        if (!may) break;
        stage = 203;
        // An ascent leads to the same x and y on the surface.
        Cave_Warp(mover, x, y, kSurface);
        caveMove = true;
        break;
      }
      case ItemClassTrap:
        stage = 300;
        // StepOn is 0, so the trap makes no step-on change of its own; the change below handles
        // it, and this prevents a second change.
        modItem_Trap_Effect(mover, index, 0, PortalTest);
        break;
      case ItemClassBall:
        stage = 400;
        modItem_Kick_Ball(mover, index);
        break;
      default:
        break;
    }
    stage = 500;

    if (PlayerAt(mover).Admin == 0) {
      stage = 600;
      // The cell is read from the mover's current position, so after a cave move it is the arrival
      // cell's item that hurts.
      if (modItem_Stand_Damage(mover, -1) > 0) modPlayer_Send_Stats(mover);
      stage = 700;
      // The item stepped onto changes, wherever the mover has gone since.
      ItemRecord& item = Items.at(index);
      // The change applies to every class, including entrances, traps and balls.
      const std::int16_t next = ItemDefOrBlank(item.ItemID).StepOnID;
      if (next != 0) {
        item.ItemID = next;
        modItem_Announce_Item(index, item.Xpos, item.Ypos, item.Zpos, -1, 0);
      }
    }
    return caveMove;
  });
}
