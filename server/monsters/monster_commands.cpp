/*
 * Carries out administrators' monster commands. Each body runs inside Guard or GuardWith, which
 * log its failures, reads its arguments from a fixed offset of the raw line and answers through
 * Reply. The add commands resolve a name with modMonster_MonsterID and place the monster on the
 * cell at y - 1 from the caller. The remove command finds monsters through Presence_Map, which
 * holds a slot plus one, and the spawn commands create points with modMonster_Add_Spawn or edit
 * MonsterSpawns records in place. The category commands edit Monster_Spawn_Map, whose cells each
 * cover 50 x 50 map cells on one level.
 */
#include "monsters/monster_commands.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "npcs/tames.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Side of a spawn sector in map cells; x 120, y 170 fall in sector (2, 3).
constexpr int kSectorSize = 50;

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, 6, 0); }

PlayerRecord& Caller(std::int16_t index) { return PlayerAt(ClientAt(index).PlayerIndex); }

// The slot standing on (x, y, z), or -1.
int Slot_At(int x, int y, int z) {
  // 0 means an empty cell; a value past the player table is treated as empty too.
  const int v = Presence_Map.at(x, y, z);
  return v > 0 && v - 1 <= Player.Upper() ? v - 1 : -1;
}

MonsterRecord* Monster_In(int slot) {
  if (slot < 0) return nullptr;
  const std::int16_t m = PlayerAt(slot).MonsterIndex;
  if (m < Monsters.Lower() || m > Monsters.Upper()) return nullptr;
  return &Monsters.at(m);
}

std::string Owner_Name(std::int32_t uuid) {
  // An unknown or unused directory entry gives an empty name, so the line ends with "owner= ".
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) return "";
  const DirectoryEntry& e = PlayerDirectory.at(uuid);
  return e.InUse != 0 ? e.Name.Trimmed() : std::string();
}

std::string Point_Line(const MonsterSpawnRecord& sp) {
  return MonsterDefOrBlank(sp.MonsterNo).Name.Trimmed() + " (" + std::to_string(sp.Xpos) + ", " +
         std::to_string(sp.Ypos) + ", " + std::to_string(sp.Zpos) + ")" + " spawntime= " +
         std::to_string(sp.SpawnTime) + " nextspawn= " + std::to_string(sp.NextSpawn) + " owner= " +
         Owner_Name(sp.Owner);
}

// Adds definition d on the cell above the caller; the new slot, or below 1.
std::int16_t Add_Above(const PlayerRecord& p, std::int16_t d) {
  const auto y = static_cast<std::int16_t>(p.Ypos - 1);
  if (Map_Check(p.Xpos, y, p.Zpos) == 0) return -1;
  return modMonster_Add(d, p.Xpos, y, p.Zpos);
}

bool Unique_Is_Live(std::int16_t d) {
  for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) {
    const MonsterRecord& r = Monsters.at(m);
    if (r.Active != 0 && r.MonsterNo == d) return true;
  }
  return false;
}

MonsterSpawnSector* Sector_Of(int x, int y, int z) {
  // Integer division picks the sector; z is used unscaled as the level index, and anything outside
  // any axis range gives null.
  const int sx = x / kSectorSize, sy = y / kSectorSize;
  const IndexRange ax = Monster_Spawn_Map.Range(1), ay = Monster_Spawn_Map.Range(2), az = Monster_Spawn_Map.Range(3);
  if (sx < ax.First || sx > ax.Last || sy < ay.First || sy > ay.Last || z < az.First || z > az.Last) return nullptr;
  return &Monster_Spawn_Map.at(sx, sy, z);
}

}  // namespace

void modMonster_Add_Command(std::int16_t index, const std::string& text) {
  Guard("modMonster_Add_Command", [&] {
    // Skips the first 12 characters, "/MONSTERADD" plus its blank; written without the blank,
    // "/MONSTERADDgrey wolf" loses the g and looks up REY WOLF.
    const std::string name = UCaseAscii(TrimBlanks(Text_After(text, 12)));
    const PlayerRecord& p = Caller(index);
    const std::int16_t d = modMonster_MonsterID(name);
    if (d < 1) {
      Reply(index, "Monster: " + name + " not found");
      return;
    }
    // A unique kind is refused outright unless SIMRULES is set, and even then only while no active
    // monster has that definition.
    if (MonsterDefs.at(d).Unique != 0) {
      if (Settings.SIMRULES == 0) {
        Reply(index, "Monster is unique and CANNOT be added");
        return;
      }
      if (Unique_Is_Live(d)) {
        Reply(index, "Monster is unique and is already added!");
        return;
      }
    }
    if (Add_Above(p, d) < 1) Reply(index, "Monster: " + name + " NOT added, might be unique");
    else Reply(index, "Monster: " + name + " added");
  });
}

void modMonster_TameAdd_Command(std::int16_t index, const std::string& text) {
  Guard("modMonster_TameAdd_Command", [&] {
    // Checked before parsing, so a busy pass refuses every line, whether or not the name is known.
    if (MonsterProcessBusy) {
      Reply(index, "Failed in process, please try again.");
      return;
    }
    const std::string name = UCaseAscii(TrimBlanks(Text_After(text, 9)));
    const std::int16_t d = modMonster_MonsterID(name);
    if (d < 1) {
      Reply(index, "Monster: " + name + " not found");
      return;
    }
    // Unlike the plain add, a unique kind is refused here whatever SIMRULES says.
    if (MonsterDefs.at(d).Unique != 0) {
      Reply(index, "Monster is unique and CANNOT be added");
      return;
    }
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    const std::int16_t added = Add_Above(PlayerAt(slot), d);
    if (added < 1) {
      Reply(index, "Monster: " + name + " NOT added, might be unique");
      return;
    }
    modTame_Add(slot, added);
    const PlayerRecord& m = PlayerAt(added);
    modWorld_Send_Update(m.Xpos, m.Ypos, m.Zpos, 0);
    Reply(index, "Monster: " + name + " added");
  });
}

void modMonster_Remove_Command(std::int16_t index) {
  GuardWith(FixedLine("Error_modMonster_Remove_Command"), [&] {
    const PlayerRecord& p = Caller(index);
    // An administrator without super rights may flag only siege monsters, those with WarMonster
    // set.
    const bool restricted = p.Admin != 0 && p.SuperAdmin == 0;
    // The cell at y - 1 is tried first and is flagged only if not already flagged; otherwise the 3
    // x 3 block around the caller is scanned.
    if (MonsterRecord* m = Monster_In(Slot_At(p.Xpos, p.Ypos - 1, p.Zpos))) {
      if ((!restricted || m->WarMonster != 0) && m->RemoveFlag == 0) {
        m->RemoveFlag = -1;
        return;
      }
    }
    // Scans west to east and north to south within each column, so (x - 1, y - 1) comes first; at
    // most one monster is flagged per call, and an unrestricted caller takes the first one found
    // whatever its flag.
    for (int x = p.Xpos - 1; x <= p.Xpos + 1; ++x) {
      for (int y = p.Ypos - 1; y <= p.Ypos + 1; ++y) {
        MonsterRecord* m = Monster_In(Slot_At(x, y, p.Zpos));
        if (m == nullptr) continue;
        if (!restricted) {
          m->RemoveFlag = -1;
          return;
        }
        if (m->WarMonster != 0 && m->RemoveFlag == 0) {
          m->RemoveFlag = -1;
          return;
        }
      }
    }
  });
}

void modMonster_Add_Spawn_Command(std::int16_t index, const std::string& text) {
  Guard("modMonster_Add_Spawn_Command", [&] {
    // Exactly the 16 characters of "/MONSTERSPAWNADD" means no arguments, so the usage is shown.
    if (text.size() == 16) {
      Reply(index,
            "Usage: /monsterspawnadd <monster name>, <spawntime> [, <spawnTTL>, <itemid>, <chance>, <data1>, "
            "<data2>, <data3>, <data4>, <totaluses>]");
      return;
    }
    if (MonsterProcessBusy) {
      Reply(index, "Failed in process, please try again.");
      return;
    }
    std::vector<std::string> fields;
    std::string collected;
    // The appended comma makes the last field close like the others, so fields always holds at
    // least one entry and fields[0] exists.
    for (const char ch : Text_After(text, 17) + ",") {
      if (ch != ',') {
        collected += ch;
        continue;
      }
      fields.push_back(collected);
      collected.clear();
    }
    std::string name = UCaseAscii(TrimBlanks(fields[0]));
    std::array<std::int16_t, 10> values{};
    // Field f goes to values[f], values[0] stays unused and fields past the tenth are dropped; an
    // empty or non-numeric field fails conversion, which Guard logs as a type mismatch, as "troll,
    // 5," shows.
    for (std::size_t f = 1; f < fields.size() && f < values.size(); ++f) values[f] = CInt16(ParseNumber(fields[f]));

    std::int16_t d = modMonster_MonsterID(name);
    // A numeric name is taken as the definition number itself, overriding the name lookup; when
    // the test below passes, the reply shows the definition's own name.
    if (IsNumeric(name)) {
      d = CInt16(ParseNumber(name));
      if (d >= 1 && d < MonsterDefs.Upper() && MonsterDef_Active(d)) name = MonsterDefs.at(d).Name.Trimmed();
    }
    // A number outside the table or of no definition is no monster either.
    if (d < 1 || !MonsterDef_Active(d)) {
      Reply(index, "Monster : " + name + " not found");
      return;
    }
    const PlayerRecord& p = Caller(index);
    // values[1] is the spawn time and values[2] to values[9] the optional fields in the usage's
    // order; the caller's UUID becomes the owner.
    if (modMonster_Add_Spawn(d, p.Xpos, p.Ypos, p.Zpos, values[1], p.UUID, values[2], values[3], values[4], values[5],
                             values[6], values[7], values[8], values[9], 0)) {
      Reply(index, "Monster Spawn Added : " + name);
    } else {
      Reply(index, "Failed: Monster might be unique and can only be placed once.");
    }
  });
}

void modMonster_Spawn_Disp(std::int16_t index, std::int16_t all) {
  // Declared outside the first Guard so the total is still sent, counting the lines already
  // listed, if the listing fails partway.
  int listed = 0;
  Guard("modMonster_Spawn_Disp", [&] {
    const PlayerRecord& p = Caller(index);
    for (int j = MonsterSpawns.Lower(); j <= MonsterSpawns.Upper(); ++j) {
      const MonsterSpawnRecord& sp = MonsterSpawns.at(j);
      if (sp.Active == 0) continue;
      // With all 0, points on another level or farther than distance 1 are skipped; from (60, 60)
      // the point at (61, 59) is listed and (62, 60) is not.
      if (all == 0 && (modMisc_Dist(p.Xpos, p.Ypos, sp.Xpos, sp.Ypos) > 1 || sp.Zpos != p.Zpos)) continue;
      std::string line = Point_Line(sp);
      if (sp.ItemID != 0) {
        const std::string item =
            sp.ItemID >= ItemDefs.Lower() && sp.ItemID <= ItemDefs.Upper() ? ItemDefs.at(sp.ItemID).Name.Trimmed() : "";
        line += " itemdrop= " + item + " dropchance= " + std::to_string(sp.Chance);
      }
      if (sp.MonsterIndex > 0 && sp.MonsterIndex <= Monsters.Upper()) {
        line += " pIndex= " + std::to_string(Monsters.at(sp.MonsterIndex).PlayerIndex);
      }
      Reply(index, line);
      ++listed;
    }
  });
  Guard("modMonster_Spawn_Disp", [&] { Reply(index, "Total Monster Spawns= " + std::to_string(listed)); });
}

void modMonster_Spawn_Delete(std::int16_t index) {
  Guard("modMonster_Spawn_Delete", [&] {
    const PlayerRecord& p = Caller(index);
    int deleted = 0;
    for (MonsterSpawnRecord& sp : MonsterSpawns) {
      if (sp.Active == 0 || sp.Xpos != p.Xpos || sp.Ypos != p.Ypos || sp.Zpos != p.Zpos) continue;
      Reply(index, Point_Line(sp) + " DELETED!!!!");
      // Resetting to a default record clears Active, so later scans pass the point over.
      sp = MonsterSpawnRecord{};
      ++deleted;
    }
    Reply(index, "Total Monster Spawns Deleted = " + std::to_string(deleted));
  });
}

void modMonster_Catagory_Set(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMonster_Catagory_Set"), [&] {
    const PlayerRecord& p = Caller(index);
    MonsterSpawnSector* sector = Sector_Of(p.Xpos, p.Ypos, p.Zpos);
    // RaiseError leaves through GuardWith, which logs its fixed line, so a caller off the grid
    // gets no reply.
    if (sector == nullptr) RaiseError(ErrorKind::SubscriptOutOfRange);
    // "/MONSTERCATAGORY" is 16 characters, so a line shorter than 17 has no argument and the
    // current value is shown.
    if (text.size() < 17) {
      Reply(index, "Monster Catagory = " + std::to_string(sector->Catagory));
      return;
    }
    const std::int16_t v = CInt16(ParseNumber(Text_After(text, 17)));
    sector->Catagory = v;
    Reply(index, "Monster Catagory set to : " + std::to_string(v));
  });
}

void modMonster_Sector_Catagory_Set(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMonster_Sector_Catagory_Set"), [&] {
    // Parsed before anything else, so a missing or non-numeric value ends in the logged error with
    // no sector changed.
    const std::int16_t v = CInt16(ParseNumber(Text_After(text, 23)));
    const PlayerRecord& p = Caller(index);
    if (Sector_Of(p.Xpos, p.Ypos, p.Zpos) == nullptr) RaiseError(ErrorKind::SubscriptOutOfRange);
    // The 4 x 4 block is clipped to the grid.
    for (int i = 0; i <= 3; ++i) {
      for (int j = 0; j <= 3; ++j) {
        // The block runs east and south from the caller's sector: from sector (2, 3) on a 4 x 4
        // grid only (2, 3) and (3, 3) exist.
        MonsterSpawnSector* s = Sector_Of(p.Xpos + kSectorSize * i, p.Ypos + kSectorSize * j, p.Zpos);
        if (s == nullptr) continue;
        s->Active = -1;
        s->Catagory = v;
      }
    }
    Reply(index, "Monster Sector Catagory set to : " + std::to_string(v));
  });
}

void modMonster_Set_Map_Catagories(std::int16_t index) {
  Guard("modMonster_Set_Map_Catagories", [&] {
    int n = 0;
    // n becomes the highest category whose first monster entry is set; with none set n stays 0 and
    // every free sector gets category 1.
    for (int c = 0; c <= kSpawnCategoryLast; ++c)
      if (SpawnCategoryMonsters.at(0, c, 0) > 0) n = c;
    const std::int16_t z = Caller(index).Zpos;
    const IndexRange ax = Monster_Spawn_Map.Range(1), ay = Monster_Spawn_Map.Range(2);
    for (int sx = ax.First; sx <= ax.Last; ++sx) {
      for (int sy = ay.First; sy <= ay.Last; ++sy) {
        MonsterSpawnSector& s = Monster_Spawn_Map.at(sx, sy, z);
        // Sectors already made active keep their category, so a second run changes nothing it set
        // before.
        if (s.Active != 0) continue;
        s.Active = -1;
        const float draw = static_cast<float>(platform::Rnd()) * static_cast<float>(n);
        // The category is floor(draw x n) + 1, from 1 up to n for draws below 1: a draw of 0.5
        // with n 3 gives floor(1.5) + 1 = 2.
        s.Catagory = static_cast<std::int16_t>(std::floor(draw) + 1);
      }
    }
    Reply(index, "Random Monster Catagories Set Successful");
  });
}

void modMonster_Add_Spawn_XY(std::int16_t index, const std::string& text) {
  Guard("modMonster_Add_Spawn_XY", [&] {
    // Digits make the numbers and commas part them; anything else (a sign,
    // blanks) is passed over, so the offsets are never negative.
    std::array<std::int16_t, 4> values{0, 0, 0, 1};
    std::size_t field = 0;
    std::string digits;
    const auto take = [&] {
      // Numbers past the fourth are still counted but neither parsed nor stored, so a trailing
      // comma after them does no harm; an empty one within the first four fails conversion and
      // Guard logs a type mismatch.
      if (field < values.size()) values[field] = CInt16(ParseNumber(digits));
      ++field;
      digits.clear();
    };
    for (const char ch : Text_After(text, 18)) {
      if (ch >= '0' && ch <= '9')
        digits += ch;
      else if (ch == ',')
        take();
    }
    // The last number has no comma after it, so it is closed here; a line with no arguments parses
    // an empty string and fails.
    take();
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    const PlayerRecord& p = PlayerAt(slot);
    const std::int16_t x = Add16(p.Xpos, values[0]), y = Add16(p.Ypos, values[1]), z = p.Zpos;
    const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    // The land check comes first, so an off-plot point is refused before the map or the monster is
    // looked at.
    if (modMisc_Super_Admin_Land(slot, x, y) == 0) {
      Reply(index, "Off PLOT: Failed to add spawn at " + at);
      return;
    }
    // A point off the map or of no definition would only ever fail to spawn.
    const bool placeable = Map_Check(x, y, z) != 0 && MonsterDef_Active(values[2]) && values[2] >= 1;
    if (!placeable || !modMonster_Add_Spawn(values[2], x, y, z, values[3], p.UUID, 0, 0, 0, 0, 0, 0, 0, 0, 0)) {
      Reply(index, "Failed to add spawn at " + at);
    }
  });
}

void modMonster_Fix_Spawn_TTL(std::int16_t index, const std::string& text) {
  Guard("modMonster_Fix_Spawn_TTL", [&] {
    const std::string fragment = UCaseAscii(TrimBlanks(Text_After(text, 13)));
    // An empty fragment would match every name, so a bare or blank line returns without a reply.
    if (fragment.empty()) return;
    int count = 0;
    for (int j = MonsterSpawns.Lower(); j <= MonsterSpawns.Upper(); ++j) {
      MonsterSpawnRecord& sp = MonsterSpawns.at(j);
      if (sp.Active == 0 || sp.HasTTL != 0) continue;
      // Both sides are upper-cased, so "orc" matches "Orc Warrior" and "swamp orc" alike.
      if (UCaseAscii(MonsterDefOrBlank(sp.MonsterNo).Name.Raw()).find(fragment) == std::string::npos) continue;
      sp.HasTTL = -1;
      sp.TTL = 10;
      ++count;
    }
    Reply(index, fragment + " Spawn TTL set to 10, Count = " + std::to_string(count));
  });
}
