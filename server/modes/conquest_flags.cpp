/*
 * Runs the map side of each conquest minute. Flag_Check counts the team members on the 3x3 cells
 * around a flag and moves the flag one stage along its definition chain: by Data1 towards full
 * strength while its owner leads, by Data2 towards the weakest stage while another team leads, and
 * from there to the leader's weakest stage. Data3 names the owner. Set_Warps mirrors a team's
 * full-strength flags as warp stones in its base, and Clean_Base keeps the four base rooms dug,
 * floored and lit. Each entry runs inside Guard, so a raised error stops it there with an error
 * line.
 */
#include "modes/conquest_flags.h"

#include <array>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_delete.h"
#include "modes/conquest.h"
#include "modes/conquest_commands.h"
#include "modes/conquest_game.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Tile values written to Grass_Map on level 1: kBaseMiddle for the 5x5 block at offsets 5..9,
// kBaseFloor for the other 96 of a base's 121 cells.
constexpr std::uint8_t kBaseFloor = 118, kBaseMiddle = 108;
constexpr int kBaseSide = 10;  // offsets 0..10

// A flag may only become a definition that exists: a stage chain that names
// a missing one leaves the flag as it stands, with the contest's error line.
void Check_Stage(std::int16_t d) {
  if (d < 1 || d > ItemDefs.Upper() || ItemDefs.at(d).Defined == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
}

// The flag becomes definition d in place and takes that definition's stage data.
void Change_Flag(std::int32_t index, std::int16_t d) {
  // The check runs before any field is written, so a failed stage leaves the flag whole rather
  // than half changed.
  Check_Stage(d);
  ItemRecord& flag = Items.at(index);
  const ItemDef& def = ItemDefs.at(d);
  flag.ItemID = d;
  flag.Data1 = def.Data1;
  flag.Data2 = def.Data2;
  flag.Data3 = def.Data3;
  // Viewers are told of the new look; the item keeps its index and position.
  modItem_Announce_Item(index, flag.Xpos, flag.Ypos, flag.Zpos, -1, 0);
}

std::string Place_Text(const ItemRecord& flag) {
  return "(" + std::to_string(flag.Xpos) + ", " + std::to_string(flag.Ypos) + ")";
}

}  // namespace

void modConquest_Flag_Check(std::int16_t x, std::int16_t y) {
  Guard("modConquest_Flag_Check", [&] {
    const std::int32_t index = Conquest_Item_At(x, y, 0);
    if (index == 0) return;
    const std::int16_t owner = Items.at(index).Data3;
    std::array<int, 5> count{};
    std::vector<std::int16_t> listed;
    // Presence_Map is read as slot plus one, so values up to 1 are skipped. The flag's own cell
    // counts too. Members of team 0 count as nobody, and a team beyond 4 raises, which leaves the
    // flag as it stands.
    for (int i = x - 1; i <= x + 1; ++i) {
      for (int j = y - 1; j <= y + 1; ++j) {
        if (Map_Check(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j), 0) == 0) continue;
        const int slot = Presence_Map(i, j, 0) - 1;
        if (slot < 1) continue;
        const std::int16_t team = PlayerAt(slot).ConquestTeam;
        if (team == 0) continue;
        if (team < 0 || team > 4) RaiseError(ErrorKind::SubscriptOutOfRange);
        ++count[static_cast<std::size_t>(team)];
        listed.push_back(static_cast<std::int16_t>(slot));
      }
    }
    const ItemRecord& flag = Items.at(index);
    if (listed.empty()) {
      // Nobody near: only a neutral flag moves, back towards its rest.
      if (owner == 0 && flag.Data1 > 0) Change_Flag(index, flag.Data1);
      return;
    }
    // Finds the team with the most members near. tie is set whenever a later team equals the
    // current best and cleared when one beats it: counts 2, 2, 1, 0 end as a tie, and 1, 0, 3, 0
    // end with team 3 and no tie.
    std::int16_t best = 1;
    bool tie = false;
    for (std::int16_t t = 2; t <= 4; ++t) {
      if (count[static_cast<std::size_t>(t)] > count[static_cast<std::size_t>(best)]) {
        best = t;
        tie = false;
      } else if (count[static_cast<std::size_t>(t)] == count[static_cast<std::size_t>(best)]) {
        tie = true;
      }
    }
    if (tie) return;
    // A neutral flag with a Data2 step sinks by it, whoever leads; one without falls through to
    // the capture at the weakest stage below.
    if (owner == 0 && flag.Data2 > 0) {
      Change_Flag(index, flag.Data2);
      return;
    }
    if (owner == best) {
      // At full strength there is no climb step, so holding the flag earns nothing more.
      if (flag.Data1 <= 0) return;
      Change_Flag(index, flag.Data1);
      for (const std::int16_t s : listed) {
        // listed holds every counted member, so only the leading team's members are credited, one
        // point each, and only after the climb succeeded.
        if (PlayerAt(s).ConquestTeam == best) modConquest_Add_Point(s, 1);
      }
      // The capture notice goes out only on the climb that reaches the team's full-strength flag.
      if (Items.at(index).ItemID == Conquest_Team_Flag(best)) {
        modConquest_Send_Team_Message(best, "Your team has captured the flag at " + Place_Text(Items.at(index)));
      }
      return;
    }
    if (flag.Data2 > 0) {
      Change_Flag(index, flag.Data2);
      // The owner is warned on about half of the steps that wear the flag down: a draw of 0.6
      // warns, 0.4 does not. The notice goes to the Data3 of the new stage.
      if (platform::Rnd() > 0.5) {
        const ItemRecord& now = Items.at(index);
        modConquest_Send_Team_Message(now.Data3, "Your flag at " + Place_Text(now) + " is under attack!");
      }
      return;
    }
    // At the weakest stage the flag is taken and becomes the stage nine past the winner's
    // full-strength flag. That stage is checked before the loss notice, so a missing stage neither
    // changes the flag nor tells the old owner. When the owner is neutral, the notice reaches team
    // 0.
    const std::int16_t taken = static_cast<std::int16_t>(Conquest_Team_Flag(best) + 9);
    Check_Stage(taken);
    modConquest_Send_Team_Message(owner, "Your flag at " + Place_Text(flag) + " has been lost!");
    Change_Flag(index, taken);
  });
}

void modConquest_Set_Warps(std::int16_t team) {
  Guard("modConquest_Set_Warps", [&] {
    if (team < 1 || team > 4) RaiseError(ErrorKind::SubscriptOutOfRange);
    // kConquestCorners is indexed by team, which is why teams outside 1..4 are refused above.
    const ConquestCell corner = kConquestCorners[static_cast<std::size_t>(team)];
    const std::int16_t stone = modItemDef_ItemID(std::string("WARP STONE"));
    const std::int16_t full = Conquest_Team_Flag(team);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        // Flag places are 30, 100 and 170 on each axis. The warp spot for place (i, j) is the
        // corner plus two cells per step, so with corner (30, 30) the flag at (170, 170) maps to
        // spot (34, 34).
        const std::int16_t fx = static_cast<std::int16_t>(70 * i - 40), fy = static_cast<std::int16_t>(70 * j - 40);
        const std::int16_t wx = static_cast<std::int16_t>(corner.x + 2 * (i - 1));
        const std::int16_t wy = static_cast<std::int16_t>(corner.y + 2 * (j - 1));
        if (Map_Check(wx, wy, 1) == 0) continue;
        const std::int32_t flag = Conquest_Item_At(fx, fy, 0);
        if (flag > 0 && Items.at(flag).ItemID == full) {
          if (stone < 1) continue;
          std::int32_t w = Conquest_Item_At(wx, wy, 1);
          // When the spot holds no stone, a new one is placed. An existing stone is reused, and
          // its destination and Data6 are rewritten on every call.
          if (w == 0 || Items.at(w).ItemID != stone) w = modItem_Place_Item(stone, wx, wy, 1, 1, -1, 1, -1);
          if (w >= 1) {
            ItemRecord& warp = Items.at(w);
            warp.Data1 = fx;
            warp.Data2 = fy;
            warp.Data6 = 0;
          }
        } else if ((flag > 0 ? Items.at(flag).Data3 : 0) != team) {
          modItem_Delete_From_Map(wx, wy, 1);
        }
      }
    }
  });
}

void modConquest_Clean_Base() {
  Guard("modConquest_Clean_Base", [] {
    bool filled = false;
    // The first pass walks the offset pairs and stops at the first cell of any base whose
    // Grass_Map is 0, which marks that base as filled in. Until then, each visited cell of the
    // four bases loses an item that has stand damage; cells past the stopping point are not
    // cleared in that call.
    for (int i = 0; i <= kBaseSide && !filled; ++i) {
      for (int j = 0; j <= kBaseSide && !filled; ++j) {
        for (const ConquestCell& b : kConquestBases) {
          const std::int16_t cx = static_cast<std::int16_t>(b.x + i), cy = static_cast<std::int16_t>(b.y + j);
          if (Map_Check(cx, cy, 1) != 0 && Grass_Map(cx, cy, 1) == 0) filled = true;
        }
        if (filled) break;
        for (const ConquestCell& b : kConquestBases) {
          const std::int16_t cx = static_cast<std::int16_t>(b.x + i), cy = static_cast<std::int16_t>(b.y + j);
          if (Map_Check(cx, cy, 1) == 0) continue;
          const std::int32_t item = Conquest_Item_At(cx, cy, 1);
          if (item > 0 && ItemDefOrBlank(Items.at(item).ItemID).StandDamage > 0) modItem_Delete_From_Map(cx, cy, 1);
        }
      }
    }
    // When all four bases are intact, nothing is redrawn, placed or sent.
    if (!filled) return;
    const std::int16_t light = modItemDef_ItemID(std::string("SHIP LIGHT"));
    for (int j = 0; j <= kBaseSide; ++j) {
      for (int k = 0; k <= kBaseSide; ++k) {
        // Offsets 5..9 on both axes form the middle. Lights go on rim cells whose two offsets are
        // both even: 6 on each end row and 4 more on each end column, 20 per base.
        const bool middle = j >= 5 && j <= 9 && k >= 5 && k <= 9;
        const bool rim = j == 0 || j == kBaseSide || k == 0 || k == kBaseSide;
        for (const ConquestCell& b : kConquestBases) {
          const std::int16_t cx = static_cast<std::int16_t>(b.x + j), cy = static_cast<std::int16_t>(b.y + k);
          if (Map_Check(cx, cy, 1) == 0) continue;
          Grass_Map(cx, cy, 1) = middle ? kBaseMiddle : kBaseFloor;
          if (light >= 1 && j % 2 == 0 && k % 2 == 0 && rim) modItem_Place_Item(light, cx, cy, 1, 1, -1, 1, -1);
        }
      }
    }
    // Background tiles are refreshed only after every base has been rewritten, and then a single
    // world update is sent.
    for (const ConquestCell& b : kConquestBases) {
      for (int j = 0; j <= kBaseSide; ++j) {
        for (int k = 0; k <= kBaseSide; ++k) {
          const std::int16_t cx = static_cast<std::int16_t>(b.x + j), cy = static_cast<std::int16_t>(b.y + k);
          if (Map_Check(cx, cy, 1) != 0) modWorld_Update_Background(cx, cy, 1);
        }
      }
    }
    modWorld_Send_Update(0, 0, 0, -1);
  });
}
