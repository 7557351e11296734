/*
 * Land-editing commands parse the number after their keyword, write Grass_Map cells at the
 * caller's position, then recompute those cells' backgrounds and send them. SURFACE applies
 * rights, range, flatness, land and gold rules, while the fill and area commands paint a block or
 * a connected region without them. Digging and caves open underground cells, and the raise and
 * lower tests and the elevation walk act on Elevation_Map.
 */
#include "world/surfaces.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/terrain_generator.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// This budget is shared by one whole SURFACEAREA recursion through a reference, so it caps the
// total number of painted cells, not the depth.
constexpr int kSurfaceAreaBudget = 100;
constexpr int kElevationSteps = 50;


PlayerRecord& Caller(std::int16_t index) { return PlayerAt(Command_Slot(index)); }

// The number of a command, as typed after its keyword; letters raise.
std::int16_t Command_Number(const std::string& rest) { return CInt16(ParseNumber(rest)); }

// Every cell write is followed by this call: the background is recomputed before the update is
// sent, so viewers get the new look.
void Changed(int x, int y, int z) {
  modWorld_Update_Background(S16(x), S16(y), S16(z));
  modWorld_Send_Update(S16(x), S16(y), S16(z), 0);
}

bool Wall_On(int x, int y, int z) {
  const std::int32_t item = MapItems(x, y, z);
  return item != 0 && ItemDefs(Items(item).ItemID).Class == ItemClassWall;
}

void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The players' own rules: range, flat land, owned land, and the fee.
void Player_Surface(std::int16_t index, std::int16_t slot, PlayerRecord& p, std::int16_t n) {
  // Besides 100 to 139, 0 is allowed; for example, 99 and 140 are refused before any gold is
  // taken.
  if (n != 0 && (n < 100 || n > 139)) return Refuse(index, "Surface range is 0, 100 to 139");
  if (p.Zpos == 0 && Is_Flat(p.Xpos, p.Ypos) == 0) return Refuse(index, "Land must be flat");
  // With SPECIALFEATURES set, ownership is not checked; otherwise the caller's own land or
  // unclaimed land passes.
  if (!Settings.SPECIALFEATURES && modMisc_Is_My_Land(slot, p.Xpos, p.Ypos, p.Zpos, -1) == 0 &&
      modMisc_Is_Land_Unclaimed(p.Xpos, p.Ypos) == 0) {
    Send_Text(index, "You do not own the land", kTextOrange);
    return;
  }
  // Underground, 0 is turned into 1 before paying, so the player pays and the cell becomes 1.
  if (p.Zpos != 0 && n == 0) n = 1;  // a player cannot close a cave
  const std::int32_t cost = Settings.PLAYERSURFACECOST;
  // Gold is taken before the cell is written; when it cannot be taken, the cell is left unchanged.
  if (!modPlayer_Reduce_Gold(slot, cost)) {
    Refuse(index, std::string("You need ").append(std::to_string(cost)).append(" gold to surface spot"));
    return;
  }
  Refuse(index, std::string("You spend ").append(std::to_string(cost)).append(" gold to surface spot"));
  Grass_Map(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::uint8_t>(n);
  Changed(p.Xpos, p.Ypos, p.Zpos);
}

// One walker move: a coin for the axis, another for the direction.
void Step(int& x, int& y) {
  // A first draw above 0.5 picks the x axis and a second above 0.5 picks +1; for example, draws of
  // 0.9 and 0.9 move one cell in +x.
  if (platform::Rnd() > 0.5) x += platform::Rnd() > 0.5 ? 1 : -1;
  else y += platform::Rnd() > 0.5 ? 1 : -1;
}

// Recomputes the backgrounds of the 3 x 3 block's on-map cells without sending them; the cave
// command sends once at the end.
void Update_Under_Block(int x, int y, int z) {
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (Map_Check(S16(x + i), S16(y + j), S16(z)) != 0) Update_Under_Background_Map(S16(x + i), S16(y + j), S16(z));
    }
  }
}

// The 3 x 3 block test of the land tools; sign 1 refuses lower neighbours, -1 higher ones.
std::int16_t Block_OK(const char* name, std::int16_t x, std::int16_t y, std::int16_t level, int sign) {
  return Guard<std::int16_t>(name, 0, [&]() -> std::int16_t {
    if (level != 0) return 0;
    const int centre = Elevation_Map(x, y);
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const int cx = x + i;
        const int cy = y + j;
        if (Map_Check(S16(cx), S16(cy), 0) == 0) return 0;
        // With centre 100 and a neighbour at 99, raising gives 1 * -1 < 0 and refuses, while
        // lowering gives -1 * -1 > 0 and passes. Equal heights, the centre included, always pass
        // this test, but an item on the centre still refuses below.
        if (sign * (Elevation_Map(cx, cy) - centre) < 0) return 0;
        if (MapItems(cx, cy, 0) != 0) return 0;
      }
    }
    return -1;
  });
}

}  // namespace

void modWorld_Change_Surface(std::int16_t index, const std::string& text) {
  Guard("modWorld_Change_Surface", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    // A plain administrator, one without SuperAdmin, is refused with no text.
    if (p.Admin != 0 && p.SuperAdmin == 0) return;
    if (Settings.DISABLESURFACE && p.Admin == 0) return;
    // Index 9 is just past "/SURFACE " with its space; a shorter command passes an empty string to
    // the parser.
    const std::int16_t n = Command_Number(text.size() > 9 ? text.substr(9, 20) : std::string());
    if (n < 0 || n > 255) return Refuse(index, "Surface range is 0 to 255");
    if (p.Admin == 0 && p.SuperAdmin == 0) return Player_Surface(index, slot, p, n);
    // Administrators need flat land only for values from 100 up at the surface, so 99 goes through
    // on bumpy land.
    if (p.Zpos == 0 && n >= 100 && Is_Flat(p.Xpos, p.Ypos) == 0) return Refuse(index, "Land must be flat");
    Grass_Map(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::uint8_t>(n);
    Changed(p.Xpos, p.Ypos, p.Zpos);
  });
}

void modWorld_Surface_Fill(std::int16_t index, const std::string& text) {
  Guard("modWorld_Surface_Fill", [&] {
    const PlayerRecord& p = Caller(index);
    const std::int16_t n = Command_Number(Text_Rest(text, 13));
    if (n < 0 || n > 255) return;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const int x = p.Xpos + i;
        const int y = p.Ypos + j;
        if (Map_Check(S16(x), S16(y), p.Zpos) == 0) continue;
        Grass_Map(x, y, p.Zpos) = static_cast<std::uint8_t>(n);
        Changed(x, y, p.Zpos);
      }
    }
  });
}

void modWorld_Surface_Area(std::int16_t index, const std::string& text) {
  Guard("modWorld_Surface_Area", [&] {
    const PlayerRecord& p = Caller(index);
    std::int16_t n = Command_Number(Text_Rest(text, 13));
    if (n < 0 || n > 255) return;
    std::int16_t level = p.Zpos;
    std::int16_t budget = kSurfaceAreaBudget;
    modWorld_Recurse_Surface_Area(p.Xpos, p.Ypos, level, n, budget);
  });
}

void modWorld_Recurse_Surface_Area(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t value,
                                   std::int16_t& budget) {
  try {
    // Stopping on a cell that already has the value keeps the walk from revisiting painted cells,
    // and makes a start on that value paint nothing.
    if (budget <= 0 || Map_Check(x, y, level) == 0 || Grass_Map(x, y, level) == value) return;
    if (Wall_On(x, y, level)) return;
    Grass_Map(x, y, level) = static_cast<std::uint8_t>(value);
    Changed(x, y, level);
    // The budget drops only after a paint, so a large enough open region gets exactly 100 cells.
    budget = S16(budget - 1);
    modWorld_Recurse_Surface_Area(S16(x + 1), y, level, value, budget);
    modWorld_Recurse_Surface_Area(x, S16(y + 1), level, value, budget);
    modWorld_Recurse_Surface_Area(S16(x - 1), y, level, value, budget);
    modWorld_Recurse_Surface_Area(x, S16(y - 1), level, value, budget);
  } catch (...) {
    LogErrorLine("Error_modWorld_Recurse_Surface_Area : " + CurrentErrorDescription());
    // Zeroing the shared budget makes every pending call return at once after an error.
    budget = 0;
  }
}

void modWorld_Dig(std::int16_t index) {
  Guard("modWorld_Dig", [&] {
    const PlayerRecord& p = Caller(index);
    // Level 0 is never dug; only underground levels are.
    if (p.Zpos == 0) return;
    Grass_Map(p.Xpos, p.Ypos, p.Zpos) = 1;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const int x = p.Xpos + i;
        const int y = p.Ypos + j;
        if (Map_Check(S16(x), S16(y), p.Zpos) == 0) continue;
        Update_Under_Background_Map(S16(x), S16(y), p.Zpos);
        modWorld_Send_Update(S16(x), S16(y), p.Zpos, 0);
      }
    }
  });
}

void modWorld_Make_Cave(std::int16_t index, const std::string& text) {
  Guard("modWorld_Make_Cave", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Zpos == 0) return;
    const int length = Command_Number(Text_Rest(text, 6));
    const int z = p.Zpos;
    int x = p.Xpos;
    int y = p.Ypos;
    // s runs from 0 to length, so at most length + 1 cells open; leaving the map or the caller's
    // permitted land ends the passage early.
    for (int s = 0; s <= length && Map_Check(S16(x), S16(y), S16(z)) != 0; ++s) {
      if (modMisc_Super_Admin_Land(slot, S16(x), S16(y)) == 0) break;
      Grass_Map(x, y, z) = 1;
      Update_Under_Block(x, y, z);
      Step(x, y);
      // Up to nine extra steps move the walker off cells that are already open, so the next pass
      // usually opens a new cell.
      for (int moves = 1; moves < 10 && Map_Check(S16(x), S16(y), S16(z)) != 0 && Grass_Map(x, y, z) == 1; ++moves) {
        Step(x, y);
      }
    }
    // A single update is sent after the whole passage instead of one per cell.
    modWorld_Send_Update(0, 0, 0, -1);
  });
}

std::int16_t modWorld_Raise_OK(std::int16_t x, std::int16_t y, std::int16_t level) {
  return Block_OK("modWorld_Raise_OK", x, y, level, 1);
}

std::int16_t modWorld_Lower_OK(std::int16_t x, std::int16_t y, std::int16_t level) {
  return Block_OK("modWorld_Lower_OK", x, y, level, -1);
}

void modWorld_Adjust_Elevation(std::int16_t x, std::int16_t y, std::int16_t height) {
  Guard("modWorld_Adjust_Elevation", [&] {
    for (int n = 0; n < kElevationSteps && Elevation_Map(x, y) != height; ++n) {
      std::int16_t step = 1;
      if (height < Elevation_Map(x, y)) Lower_Map(x, y, 1, step, -1, -1);
      else Raise_Map(x, y, 1, step, -1);
    }
    modWorld_Send_Update(0, 0, 0, -1);
  });
}
