/*
 * The land commands declared in land_tools.h are defined here. Each public command runs inside
 * Guard, or inside GuardWith for SurfaceIXY, which catches a raised error and logs it under the
 * command's name. Each looks up the caller with Admin_Slot and reads the text after the command
 * word. When the text is bad, most commands answer with a usage line and leave the world
 * unchanged. Work that reshapes the ground runs inside a World_Busy_Lifted scope and is then sent
 * to clients. Raise and lower also recompute the average elevation map afterwards. UltraAdmin
 * callers get larger caps on counts and sizes than other ranks.
 */
#include "world/admin/land_tools.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>

#include "base/checked_numbers.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/item_requests.h"
#include "items/defs/item_lookup.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/admin/command_text.h"
#include "world/surfaces.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/grass.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/sector_averages.h"
#include "world/terrain/background_all.h"
#include "world/terrain/terrain_generator.h"
#include "world/view/view_window.h"
#include "world/water/surface_water.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// This is the ElevationTrail value that means the trail is off. The blank form of /ELEVATIONTRAIL
// stores it.
constexpr std::int16_t kElevationOff = 32000;
// The largest count or level a tool takes, and the elevations typed (stored
// 100 higher, within 16 bits).
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int16_t>::max();
constexpr double kElevationTyped = 32000;


// Every reply from these commands goes back to the caller alone, in orange text.
void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The last cell a tool may reach in x or y: the map's inner edge.
int Last_Cell() { return Settings.MAPSIZE - 1; }

// The count typed after the 6 characters of "/RAISE", "/LOWER" and "/LEVEL":
// 1 when none (or 0) was typed. Anything but a 16-bit count (a negative or
// larger number, a word) is answered with the usage and gives nothing: the
// tool does no work it was not asked for.
std::optional<std::int16_t> Typed_Count(std::int16_t index, const std::string& text, const std::string& usage) {
  const std::string typed = TrimBlanks(After_Text(text, 6));
  if (typed.empty()) return std::int16_t{1};
  // A count must fit in 16 bits, so "-3", "40000" and "many" all fail here and get the usage line.
  const std::optional<std::int32_t> n = WholeNumberWithin(typed, 0, kMaxCount);
  if (!n) {
    Reply(index, usage);
    return std::nullopt;
  }
  // A typed 0 is raised to 1, so "/RAISE 0" moves the ground once.
  return S16(std::max(*n, 1));
}

void Raise_Or_Lower(std::int16_t index, const std::string& text, bool raise) {
  const std::int16_t slot = Admin_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  const std::optional<std::int16_t> count =
      Typed_Count(index, text, raise ? "Usage: /RAISE [count]" : "Usage: /LOWER [count, at most 100]");
  if (!count) return;
  std::int16_t n = *count;
  // Lowering is capped at 100 and any rank below UltraAdmin is capped at 5. For example "/LOWER
  // 500" from an UltraAdmin becomes 100, and "/raise 9" from a lower rank becomes 5.
  if (!raise && n > 100) n = 100;
  if (p.UltraAdmin == 0 && n > 5) n = 5;
  {
    // World_Busy is lifted only for this block. Leaving the block gives the world tick its flag
    // back, as the tests check.
    World_Busy_Lifted lifted;
    std::int16_t step = 1;
    if (raise) {
      modWorld_Raise(p.Xpos, p.Ypos, n, step, -1);
    } else {
      modWorld_Lower(p.Xpos, p.Ypos, n, step, -1, -1);
    }
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
    // The averages are rebuilt only after the ground has changed, so that readers of the average
    // map see the new heights.
    modWorld_Calc_Average_Elevation_Map();
  }
}

// The square from the administrator's cell n cells on in growing x and y,
// cut to the map, at the height of his cell.
void Level_Square(std::int16_t slot, int n) {
  const PlayerRecord& p = PlayerAt(slot);
  // Both far corners are cut to Last_Cell. For example, a caller at 50 with n 20 on a MAPSIZE of
  // 60 gets x2 = min(70, 59) = 59. The square runs from the caller to caller+n inclusive, so n 30
  // levels 31 by 31 cells.
  const int x2 = std::min(p.Xpos + n, Last_Cell());
  const int y2 = std::min(p.Ypos + n, Last_Cell());
  // This skips a caller who stands past the last cell, where the cut corner would fall behind his
  // own position.
  if (x2 < p.Xpos || y2 < p.Ypos) return;
  modWorld_Level_Land(p.Xpos, p.Ypos, S16(x2), S16(y2), slot);
}

// The typed digits of SURFACEIXY: digits gather, "," closes a field, all
// else (letters, blanks, minus signs) is skipped. The digits after the last
// "," are the y offset.
struct Surface_Fields {
  std::int16_t value = 0, dx = 0, dy = 0;
};

// "120,3,-2" reads as value 120, dx 3 and dy 2, because the minus sign is skipped. With no comma,
// as in "/SURFACEIXY 7", only dy gets the digits and the value stays 0.
Surface_Fields Read_Surface_Fields(const std::string& text) {
  Surface_Fields f;
  std::string field;
  int closed = 0;
  for (char c : Mid_Text(text, 10)) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      field += c;
    } else if (c == ',') {
      // An empty field, as in ",1,1", is an error, and it ends the command through its guard.
      const std::int16_t v = Text_Int16(field);
      if (closed == 0) f.value = v;
      if (closed == 1) f.dx = v;
      ++closed;
      field.clear();
    }
  }
  if (closed > 0 || !field.empty()) f.dy = Text_Int16(field);
  return f;
}

void Apply_Elevation_Block(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t height) {
  // The block is the 2 by 2 square with the caller's cell at its low corner. Map_Check skips any
  // of its cells that fall off the map.
  const std::int16_t cells[4][2] = {{x, y}, {x, S16(y + 1)}, {S16(x + 1), S16(y + 1)}, {S16(x + 1), y}};
  for (const auto& c : cells) {
    if (Map_Check(c[0], c[1], z) != 0) modWorld_Adjust_Elevation(c[0], c[1], height);
  }
}

}  // namespace

void modMisc_Raise_Land(std::int16_t index, const std::string& text) {
  Guard("modMisc_Raise_Land", [&] { Raise_Or_Lower(index, text, true); });
}

void modMisc_Lower_Land(std::int16_t index, const std::string& text) {
  Guard("modMisc_Lower_Land", [&] { Raise_Or_Lower(index, text, false); });
}

void modMisc_Level_Land(std::int16_t index, const std::string& text) {
  Guard("modMisc_Level_Land", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    const std::optional<std::int16_t> count = Typed_Count(index, text, "Usage: /LEVEL [size, at most 50]");
    if (!count) return;
    // The count is capped at 50 for everyone and at 20 below UltraAdmin. The reply then reports
    // the size actually used.
    std::int16_t n = std::min<std::int16_t>(*count, 50);
    if (p.UltraAdmin == 0 && n > 20) n = 20;
    {
      World_Busy_Lifted lifted;
      Level_Square(slot, n);
      modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
    }
    Reply(index, "Level " + std::to_string(n));
  });
}

void modMisc_Island(std::int16_t index, const std::string& text) {
  Guard("modMisc_Island", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t target = 102;
    std::int16_t size = 1;
    // "/ISLAND " is 8 characters, so a shorter or bare command keeps the defaults: height 102 and
    // size 1.
    if (text.size() >= 9) {
      const std::string rest = After_Text(text, 8);
      const std::optional<double> height =
          NumberWithin(modMisc_Parse(rest, 1, ',', 0), -kElevationTyped, kElevationTyped);
      const std::optional<std::int32_t> width = WholeNumberWithin(modMisc_Parse(rest, 2, ',', 0), 0, kMaxCount);
      if (!height || !width) {
        Reply(index, "Usage: /ISLAND [elevation, size at most 50]");
        return;
      }
      // The typed height is stored 100 higher and clamped to 70..130, so "50" becomes 150 and then
      // 130, and "-40" becomes 60 and then 70. Each field must be a number, so "/ISLAND 5" with no
      // size is refused.
      target = std::clamp<std::int16_t>(CInt16(*height + 100), 70, 130);
      size = S16(std::clamp(*width, 1, 50));
      if (p.UltraAdmin == 0 && size > 20) size = 20;
    }
    {
      World_Busy_Lifted lifted;
      // Each raise adds ground to the cell or to a lower neighbour, so the
      // climb ends; at MAXELEVATION no raise can help and it ends there.
      while (Elevation_Map(p.Xpos, p.Ypos) < target && Elevation_Map(p.Xpos, p.Ypos) < Settings.MAXELEVATION) {
        std::int16_t step = 1;
        modWorld_Raise(p.Xpos, p.Ypos, 1, step, 0);
        if (step == 0) break;
      }
      // The square takes the height the caller's cell reached, and that cell may still sit above
      // the target, since the loop only raises.
      Level_Square(slot, size);
      modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, -1);
    }
    Reply(index, "Island e=" + std::to_string(target) + " w=" + std::to_string(size));
  });
}

void modMisc_Level_Water(std::int16_t index, const std::string& text) {
  Guard("modMisc_Level_Water", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t level = WorldState.WaterLevel;
    // Only an UltraAdmin may type a level. Any other rank reuses the current one, so "/LEVELWATER
    // 9" from a lower rank leaves the level at 5.
    if (p.UltraAdmin != 0 && text.size() > 12) {
      const std::optional<std::int32_t> typed = WholeNumberWithin(After_Text(text, 12), -kMaxCount - 1, kMaxCount);
      if (!typed) {
        Reply(index, "Usage: /LEVELWATER [level]");
        return;
      }
      level = S16(*typed);
    }
    // The sea level is kept only when the sea could be laid at it.
    if (!modWorld_Level_Water(level)) {
      // Levels are shown 100 higher than they are stored, so a stored 5 reads as 105.
      Reply(index, "Water level stays at " + std::to_string(WorldState.WaterLevel + 100));
      return;
    }
    WorldState.WaterLevel = level;
    modWorld_Send_Map(index, p.Xpos, p.Ypos, 0);
    Reply(index, "Water level set to " + std::to_string(level + 100));
  });
}

void modMisc_Change_World_Temp(std::int16_t index, const std::string& text) {
  Guard("modMisc_Change_World_Temp", [&] {
    Admin_Slot(index);
    // The temperature must be a whole number from 0 to 255. An empty text or a word fails the same
    // way as 300 or -1.
    const std::optional<std::int32_t> temp = WholeNumberWithin(After_Text(text, 12), 0, 255);
    if (!temp) {
      Reply(index, "Usage: /TEMPCHANGE <temperature from 0 to 255>");
      return;
    }
    WorldState.Temp = S16(*temp);
    // Every background is redrawn because the temperature affects the whole world, not just one
    // cell.
    modWorld_Update_All_Background();
  });
}

void modMisc_CaveIn_All(std::int16_t index) {
  Guard("modMisc_CaveIn_All", [&] {
    Reply(index, "Caving in ALL unclaimed land...");
    const int last = Settings.MAPSIZE - 1;
    for (int x = 0; x <= last; ++x) {
      for (int y = 0; y <= last; ++y) {
        // Only unclaimed cells are caved in. In those cells the underground grass on layer 1 is
        // zeroed and any item there is deleted.
        if (modMisc_Is_Land_Unclaimed(S16(x), S16(y)) == 0) continue;
        Grass_Map(x, y, 1) = 0;
        if (MapItems(x, y, 1) != 0) modItem_Delete_From_Map(S16(x), S16(y), 1);
      }
    }
    for (int x = 0; x <= last; ++x) {
      for (int y = 0; y <= last; ++y) Update_Under_Background_Map(S16(x), S16(y), 1);
      // The event loop gets a turn after each column, so the server keeps serving while the whole
      // map is redrawn.
      platform::Yield_Events();
    }
    modWorld_Send_Update(1, 1, 1, -1);
    Reply(index, "...done.");
  });
}

void modMisc_SurfaceIXY(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_SurfaceIXY"), [&] {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    const Surface_Fields f = Read_Surface_Fields(text);
    // A value outside 0..255 returns with no reply.
    if (f.value < 0 || f.value > 255) return;
    const std::int16_t x = Add16(p.Xpos, f.dx);
    const std::int16_t y = Add16(p.Ypos, f.dy);
    const std::int16_t z = p.Zpos;
    // An offset off the map raises SubscriptOutOfRange, which GuardWith logs as its fixed error
    // line.
    if (Map_Check(x, y, z) == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    // On the ground layer, a surface of 100 or more needs a flat cell. That refusal is answered
    // with the coordinates.
    if (z == 0 && f.value >= 100 && Is_Flat(x, y) == 0) {
      Reply(index, "Surface must be flat at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      return;
    }
    // The land check may refuse the cell, and then nothing is written.
    if (modMisc_Super_Admin_Land(slot, x, y) == 0) return;
    Grass_Map(x, y, z) = static_cast<std::uint8_t>(f.value);
    modWorld_Update_Background(x, y, z);
    modWorld_Send_Update(x, y, z, 0);
  });
}

void modMisc_Item_Trail(std::int16_t index, const std::string& text) {
  Guard("modMisc_Item_Trail", [&] {
    const std::int16_t slot = Admin_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    // "/ITEMTRAIL" alone is 10 characters and turns the trail off.
    if (text.size() == 10) {
      p.ItemTrail = 0;
      Reply(index, "Item trail is OFF");
      return;
    }
    // Any text ending in "-1" turns the trail into a deleting one, and the caller's cell is
    // cleared at once.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "-1") == 0) {
      p.ItemTrail = -1;
      modItem_Delete_From_Map(p.Xpos, p.Ypos, p.Zpos);
    } else {
      p.ItemTrail = modItemDef_ItemID(TrimBlanks(After_Text(text, 10)));
      // A found item is laid on the caller's cell at once. An id below 1 is stored but places
      // nothing.
      if (p.ItemTrail >= 1) modItem_Place_Item(p.ItemTrail, p.Xpos, p.Ypos, p.Zpos, 1, -1, 1, -1);
    }
    Reply(index, "Item Trail set to : " + std::to_string(p.ItemTrail) + "  (use -1 to delete and blank for stop)");
  });
}

void modMisc_Surface_Trail(std::int16_t index, const std::string& text) {
  Guard("modMisc_Surface_Trail", [&] {
    const std::int16_t slot = Admin_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    // "/SURFACETRAIL" alone is 13 characters and stores -1, which turns the trail off.
    if (text.size() == 13) {
      p.SurfaceTrail = -1;
      Reply(index, "Surface trail is OFF");
      return;
    }
    const std::optional<std::int32_t> typed = WholeNumberWithin(After_Text(text, 14), -kMaxCount - 1, kMaxCount);
    if (!typed) {
      Reply(index, "Usage: /SURFACETRAIL [surface] (-1 to delete, none to stop)");
      return;
    }
    const std::int16_t value = S16(*typed);
    p.SurfaceTrail = value;
    // A new surface trail always starts one cell wide, even if a width was set earlier.
    p.SurfaceTrailWidth = 1;
    Reply(index, "Surface Trail set to : " + std::to_string(value) + " (use -1 to turn off)");
    // The caller's own cell is changed at once by passing the surface command text to
    // modWorld_Change_Surface.
    modWorld_Change_Surface(index, "\\SURFACE " + std::to_string(value));
  });
}

void modMisc_Elevation_Trail(std::int16_t index, const std::string& text) {
  Guard("modMisc_Elevation_Trail", [&] {
    const std::int16_t slot = Admin_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    // "/ELEVATIONTRAIL" alone is 15 characters and turns the trail off.
    if (text.size() == 15) {
      p.ElevationTrail = kElevationOff;
      Reply(index, "Elevation trail is OFF");
      return;
    }
    const std::optional<double> height = NumberWithin(After_Text(text, 16), -kElevationTyped, kElevationTyped);
    if (!height) {
      Reply(index, "Usage: /ELEVATIONTRAIL [elevation] (none to stop)");
      return;
    }
    // The typed elevation is stored 100 higher, so 5 becomes 105. The caller's 2 by 2 block takes
    // that height at once.
    const std::int16_t value = CInt16(*height + 100);
    p.ElevationTrail = value;
    Reply(index, "Elevation Trail set to : " + std::to_string(value) + " (use <blank> to turn off)");
    Apply_Elevation_Block(p.Xpos, p.Ypos, p.Zpos, value);
  });
}
