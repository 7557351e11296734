#include "npcs/races.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "npcs/race_files.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

CheckedTable<Race> Races(1);
CheckedTable<RacePlane> RaceMap(1);

namespace {

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The name a race is known and stopped by; a name never set reads as empty.
std::string Race_Name(const Race& r) { return r.Name.NeverSet() ? std::string() : r.Name.Trimmed(); }

// Only a name of letters, digits, blanks, "_" and "-" names a plane file: a
// race.dat written by hand cannot send a plane outside the data folder.
std::string Plane_File(const Race& r, const char* caller) {
  const std::string name = Race_Name(r);
  if (!Race_File_Name_OK(name, true)) {
    Add_Log(std::string(caller) + " : the race name " + name + " names no plane file; its plane is not kept");
    return "";
  }
  return name + ".race.map";
}

std::size_t Plane_Size() {
  const std::size_t side = static_cast<std::size_t>(Settings.MAPSIZE < 0 ? 0 : Settings.MAPSIZE) + 1;
  return side * side;
}

bool Only_Free_Slot() { return Races.Count() == 1 && Races.at(1).Active == 0; }

// Set while race.dat or a plane has not been read whole nor moved aside (a
// file that could not be read, one that could not be moved): the tables are
// then no image of the files, and no save may write them over.
bool g_held = false;

}  // namespace

void RacePlane::Reset() { Cells.assign(Plane_Size(), 0); }

std::uint8_t& RacePlane::at(int x, int y) {
  const int side = Settings.MAPSIZE + 1;
  if (x < 0 || y < 0 || x >= side || y >= side || Cells.size() != Plane_Size()) {
    RaiseError(ErrorKind::SubscriptOutOfRange);
  }
  return Cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(side)];
}

void modRace_Clear() {
  Races.Redim(1, false);
  RaceMap.Redim(1, false);
  RaceMap.at(1).Reset();
}

void modRace_Init() {
  g_held = true;
  Guard("modRace_Init", [] {
    modRace_Clear();
    CheckedTable<Race> read(1);
    if (Read_Race_Store("modRace_Init", kRaceFile,
                        [&](std::span<const std::uint8_t> bytes) { Read_Race_Table_Image(bytes, read); })) {
      Races = read;
    }
    RaceMap.Redim(Races.Upper(), false);
    for (RacePlane& plane : RaceMap) plane.Reset();
    for (int slot = 1; slot <= Races.Upper(); ++slot) {
      if (Races.at(slot).Active == 0) continue;
      const std::string file = Plane_File(Races.at(slot), "modRace_Init");
      if (file.empty()) continue;
      RacePlane plane;
      plane.Reset();
      Read_Race_Store("modRace_Init", file, [&](std::span<const std::uint8_t> bytes) {
        if (bytes.size() != plane.Cells.size()) RaiseError(ErrorKind::BadRecordLength);
        plane.Cells.assign(bytes.begin(), bytes.end());
      });
      RaceMap.at(slot) = std::move(plane);
    }
    g_held = false;
  });
}

bool Race_Save_Files(const std::function<void(std::vector<std::uint8_t>&&)>& table,
                     const std::function<void(const std::string&, std::span<const std::uint8_t>)>& plane) {
  if (g_held) {
    Add_Log(
        "Error: the world save : race.dat or a race plane could not be read and was not moved aside; the "
        "races are not written over them");
    return false;
  }
  // Written even when no race runs, so a race stopped since the last save
  // stays stopped after a restart.
  table(Race_Table_Image(Races));
  Race_Plane_Files(plane);
  return true;
}

void Race_Plane_Files(const std::function<void(const std::string&, std::span<const std::uint8_t>)>& plane) {
  // Two running races of one name share a plane file: it is written once,
  // with the later slot's plane, as writing each in turn used to leave it.
  std::vector<std::pair<std::string, int>> planes;
  for (int slot = 1; slot <= Races.Upper(); ++slot) {
    if (Races.at(slot).Active == 0) continue;
    const std::string file = Plane_File(Races.at(slot), "modRace_Save");
    if (file.empty()) continue;
    const auto same = std::find_if(planes.begin(), planes.end(), [&](const auto& p) { return p.first == file; });
    if (same != planes.end()) {
      same->second = slot;
    } else {
      planes.emplace_back(file, slot);
    }
  }
  for (const auto& [file, slot] : planes) plane(file, RaceMap.at(slot).Cells);
}

void modRace_Save() {}

void modRace_Start_Race(std::int16_t index, const std::string& text) {
  Guard("modRace_Start_Race", [&] {
    const std::string file = TrimBlanks(Text_Rest(text, 11));
    const PlayerRecord& admin = PlayerAt(ClientAt(index).PlayerIndex);
    // A race without its definition would only fail to place its monsters
    // and be saved meanwhile: nothing starts, and the administrator hears why.
    std::string definition, why;
    if (!Race_Definition_Text(file, definition, why)) {
      LogErrorLine("Error_modRace_Load_Ini : " + why);
      Reply(index, "Race not started : " + why);
      return;
    }
    int slot = 0;
    for (int s = 1; s <= Races.Upper() && slot == 0; ++s) {
      if (Races.at(s).Active == 0) slot = s;
    }
    if (slot == 0) {
      Races.Grow(1);
      RaceMap.Redim(Races.Upper(), true);
      slot = Races.Upper();
    }
    Race& r = Races.at(slot);
    r = Race{};
    r.Active = -1;
    r.OwnerUUID = admin.UUID;
    r.State = RaceStateExpand;
    r.StartX = admin.Xpos;
    r.StartY = admin.Ypos;
    // A line the reader cannot take ends the reading; the race starts all the same.
    Guard("modRace_Load_Ini", [&] { Race_Read_Definition(slot, definition); });
    RaceMap.at(slot).Reset();
    const Race& started = Races.at(slot);
    Reply(index, "Race Started : " + file + " : (" + std::to_string(started.StartX) + ", " +
                     std::to_string(started.StartY) + ")");
  });
}

void modRace_Stop_Race_Command(std::int16_t index, const std::string& text) {
  Guard("modRace_Stop_Race_Command", [&] {
    if (Only_Free_Slot()) {
      Reply(index, "No races are running");
      return;
    }
    const std::string name = TrimBlanks(Text_Rest(text, 10));
    const std::string wanted = UCaseAscii(name);
    for (int slot = 1; slot <= Races.Upper(); ++slot) {
      const Race& r = Races.at(slot);
      if (r.Active == 0 || UCaseAscii(Race_Name(r)) != wanted) continue;
      modRace_Stop_Race(slot);
      Reply(index, "Race stopped and cleaned");
      return;
    }
    Reply(index, "Race not found: " + name);
  });
}

void modRace_Stop_Race(std::int32_t raceSlot) {
  Guard("modRace_Stop_Race", [&] {
    Races.at(raceSlot);
    for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) {
      const MonsterRecord& r = Monsters.at(m);
      if (r.RaceIndex == raceSlot && r.Active != 0 && r.RaceMonster != 0) {
        modMonster_Remove(static_cast<std::int16_t>(m), 0, 0);
      }
    }
    modWorld_Send_Update(0, 0, 0, -1);
    Races.at(raceSlot) = Race{};
  });
}
