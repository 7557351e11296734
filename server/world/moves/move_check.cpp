/*
 * Decides whether a figure may step onto a cell and, through modWorld_Move_Player, moves its
 * presence mark when it may. modWorld_Check_Move_Spot runs its gates in a fixed order: map bounds,
 * staging area, newcomer island, blocking items, rock, climbing, occupancy, then water. The first
 * refusal returns 0 and -1 means allowed, so a gate's side effects happen only when every earlier
 * gate passed. Several gates change state on the way: a digging monster carves its cell, a bump
 * reveals hidden figures, and Water_Allows sets InWater. modWorld_Move_Player runs the check,
 * clears the slot's old mark and writes slot + 1 on the new cell.
 */
#include "world/moves/move_check.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_plots.h"
#include "items/map/item_cell_tests.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "players/climb_swim.h"
#include "players/player_record.h"
#include "world/moves/move_rules.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/grass_trample.h"
#include "world/terrain/terrain_climb.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Used only without terrain types: elevation 129 is walked onto, while 130 or more needs a
// successful modPlayer_Climb, which is also given 130 as its height.
constexpr std::int16_t kClimbFrom = 130;  // ground this high needs climbing (without terrain types)

// A record with no connection counts as a monster everywhere in this file.
bool IsMonster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }
// Only Stealth equal to 1 counts as hidden.
bool Hidden(const PlayerRecord& p) { return p.Stealth == 1; }
// Call only for monsters, since the definition is looked up by MonsterNo.
const MonsterDef& DefOf(const PlayerRecord& p) { return MonsterDefs.at(p.MonsterNo); }
// A flier passes ClimbAllows at any height, and Water_Allows checks the same test for itself.
bool Flies(const PlayerRecord& p) { return IsMonster(p) && DefOf(p).AirMove != 0; }

// Until they join a faction, characters stay on the administrators' land.
bool StagingAreaAllows(const PlayerRecord& p, int x, int y) {
  // Open when faction rules are off, or for monsters, faction members and administrators; only a
  // factionless character goes on to the land check.
  if (Settings.FACTIONRULES == 0 || IsMonster(p) || p.FactionID != 0 || p.Admin != 0) return true;
  // In the tests, giving an owner to the 20-cell parcel that holds the target makes this pass.
  if (modMisc_Is_Land_Plot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0) != 0) return true;
  Send_V_Text(p.ConnectionIndex, "You are forbidden to leave the staging area until you join a faction!", 6, 0);
  return false;
}

// Underground, only dug cells can be entered; digging monsters dig their way.
bool RockAllows(std::int16_t slot, int x, int y, int level, bool override) {
  const PlayerRecord& p = PlayerAt(slot);
  // Rock exists only on level 1. A Grass_Map value other than 0 there marks a dug cell, and an
  // override, an administrator or a deity passes as well.
  if (level != 1 || Grass_Map.at(x, y, 1) != 0 || override || p.Admin != 0 || p.Deity != 0) return true;
  // Characters and non-digging monsters are refused here without any message.
  if (!IsMonster(p) || DefOf(p).Dig == 0) return false;
  // The cell is marked dug before the redraw, so the updates show the tunnel; all nine cells of
  // the 3x3 block around it are then recomputed and sent.
  Grass_Map.at(x, y, 1) = 1;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const auto cx = static_cast<std::int16_t>(x + dx), cy = static_cast<std::int16_t>(y + dy);
      Update_Under_Background_Map(cx, cy, 1);
      modWorld_Send_Update(cx, cy, 1, 0);
    }
  }
  return true;
}

bool ClimbAllows(std::int16_t slot, int x, int y, int level) {
  const PlayerRecord& p = PlayerAt(slot);
  // Climbing applies only on the surface. The override is not passed in, so warps still have to
  // climb.
  if (level != 0 || Flies(p) || p.Admin != 0 || p.Deity != 0) return true;
  const auto cx = static_cast<std::int16_t>(x), cy = static_cast<std::int16_t>(y);
  if (Settings.USETERRAIN == 0) {
    // Without terrain types, elevation 129 passes at once, while 130 depends on the climb roll,
    // which reports "Terrain is impassible." when it fails.
    return Elevation_Map.at(x, y) < kClimbFrom || modPlayer_Climb(slot, kClimbFrom, cx, cy) != 0;
  }
  // With terrain types, only cells of the configured climbing terrain need a climb.
  if (Settings.TerrainClimbType == 0 || Terrain_Map.at(x, y) != Settings.TerrainClimbType) return true;
  // 0 means the low point has not been computed yet, so it is computed on first need. In the
  // tests, terrain-3 cells at 140 and 120 give 120.
  if (Settings.TerrainClimbLow == 0) modWorld_Calc_TerrainClimbLow();
  if (Settings.TerrainClimbLow == 0) {
    Settings.TerrainClimbType = 0;  // no ground of that terrain: climbing is off until the settings are read again
    return true;
  }
  return modPlayer_Climb(slot, Settings.TerrainClimbLow, cx, cy) != 0;
}

// Two figures share no cell. When one of them is hidden they bump: both show
// and are told; the move fails all the same.
bool NobodyElseThere(std::int16_t slot, int x, int y, int level, int fromX, int fromY, int fromLevel) {
  // Presence_Map holds slot + 1, so 0 is an empty cell and slot 1 passes over its own mark 2.
  const std::int16_t mark = Presence_Map.at(x, y, level);
  if (mark == 0 || mark == slot + 1) return true;
  PlayerRecord& other = PlayerAt(mark - 1);
  PlayerRecord& mover = PlayerAt(slot);
  // When an administrator is on either side, or the occupant is a deity, nobody is revealed, but
  // the cell is still refused.
  if (other.Admin != 0 || mover.Admin != 0 || other.Deity != 0) return false;
  // Two visible figures block each other without a word.
  if (!Hidden(other) && !Hidden(mover)) return false;
  // Two monsters never reveal each other.
  if (IsMonster(other) && IsMonster(mover)) return false;
  if (Hidden(other)) {
    other.Stealth = 0;
    // Each revealed figure's own cell is redrawn: the occupant's at the target, the mover's at its
    // origin.
    modWorld_Send_Update(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(level),
                         0);
  }
  if (Hidden(mover)) {
    mover.Stealth = 0;
    modWorld_Send_Update(static_cast<std::int16_t>(fromX), static_cast<std::int16_t>(fromY),
                         static_cast<std::int16_t>(fromLevel), 0);
  }
  Send_Text(mover.ConnectionIndex, "You bump into " + other.Name.Trimmed(), 7);
  Send_Text(other.ConnectionIndex, mover.Name.Trimmed() + " bumped you", 3);
  return false;
}

}  // namespace

// The gate order matters because later gates act on the world. For example, a tunnel is dug only
// after the item check passes, and a bump reveals figures only after climbing succeeds.
std::int16_t modWorld_Check_Move_Spot(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level,
                                      std::int16_t fromX, std::int16_t fromY, std::int16_t fromLevel,
                                      std::int16_t override) {
  // Once a water-bound monster has found water, a later error still lets it swim.
  std::int16_t onError = 0;
  try {
    // Map_Check refuses cells off the map, such as x = 240 or level 2 in the tests.
    if (Map_Check(x, y, level) == 0) return 0;
    const PlayerRecord& p = PlayerAt(slot);
    if (!StagingAreaAllows(p, x, y)) return 0;
    if (!Newcomer_Island_Allows(slot, x, y, level)) return 0;
    // The override lifts only item blocking here and undug rock below; climbing and occupancy
    // ignore it.
    if (override == 0 && modItem_Block(x, y, level, slot) != 0) return 0;
    if (!RockAllows(slot, x, y, level, override != 0)) return 0;
    if (!ClimbAllows(slot, x, y, level)) return 0;
    if (!NobodyElseThere(slot, x, y, level, fromX, fromY, fromLevel)) return 0;
    // Water-bound monsters never reach Water_Allows. They need surface water on the surface
    // itself, and InWater is left untouched for them.
    if (IsMonster(p) && DefOf(p).WaterMove != 0) {
      if (level != 0 || SurfaceWater.at(x, y) == 0) return 0;
      // This is set before Item_Class_At is called, so an error thrown from there still answers
      // -1.
      onError = -1;
      // Water under a bridge is refused to them.
      return Item_Class_At(x, y, 0) == ItemClassBridge ? 0 : -1;
    }
    return Water_Allows(slot, x, y, level) ? -1 : 0;
  } catch (...) {  // not the guard: the answer on an error depends on how far the check came
    LogErrorLine("Error_modWorld_Check_Move_Spot : " + CurrentErrorDescription());
    // The answer is 0 unless a water-bound monster had already found water.
    return onError;
  }
}

std::int16_t modWorld_Move_Player(std::int16_t slot, std::int16_t fromX, std::int16_t fromY, std::int16_t fromLevel,
                                  std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t override) {
  const auto line = [](const std::string& d) { return "Error: modWorld_Move_Player : " + d; };
  return GuardWith<std::int16_t>(line, 0, [&]() -> std::int16_t {
    // A refusal leaves Presence_Map untouched, but any side effects of the check stay in place.
    if (modWorld_Check_Move_Spot(slot, x, y, level, fromX, fromY, fromLevel, override) == 0) return 0;
    std::int16_t& from = Presence_Map.at(fromX, fromY, fromLevel);
    // In the tests, an origin holding 7 keeps its 7 while slot 1 moves on.
    if (from == slot + 1) from = 0;  // a cell another figure holds keeps its mark
    // Slot 1 writes 2.
    Presence_Map.at(x, y, level) = static_cast<std::int16_t>(slot + 1);
    // Grass is trampled only on the surface. With a scripted draw of 0.05 in the tests, grass 5
    // drops to 4.
    if (level == 0) modWorld_Decrease_Grass(x, y, 0, 1);
    return -1;
  });
}
