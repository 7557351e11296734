// Monster races: settlements an ultra administrator founds from a definition
// file (<name>.race.ini). Each running race holds one slot of Races (its slot
// number is the RaceIndex of its monsters) and one byte plane of RaceMap.
// race.dat keeps the slots, <Name>.race.map each active race's plane.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/checked_table.h"
#include "npcs/race_allies.h"
#include "npcs/race_images.h"
#include "npcs/race_monsters.h"

// Slots from 1; never fewer than one, grows by one when a start finds none free.
extern CheckedTable<Race> Races;

// One byte per map cell (x and y from 0 to MAPSIZE), x fastest.
struct RacePlane {
  std::vector<std::uint8_t> Cells;

  // Sized for the map and all zero.
  void Reset();
  std::uint8_t& at(int x, int y);
};
// Exactly as many planes as Races has slots.
extern CheckedTable<RacePlane> RaceMap;

// Fresh state: one free slot and its zero plane (nothing read).
void modRace_Clear();

// Loads race.dat and the planes of the active races. A file that does not
// hold what it announces is moved aside and the races start as without it.
void modRace_Init();
// race.dat and the planes of the active races as the world save writes them
// in its one journaled commit, with the race monsters and the characters of
// the same moment: table takes race.dat's image, plane each plane file's
// name and cells (which last until the tables change). False, and nothing
// handed on, while a file start-up could neither read nor move aside is held back.
bool Race_Save_Files(const std::function<void(std::vector<std::uint8_t>&&)>& table,
                     const std::function<void(const std::string&, std::span<const std::uint8_t>)>& plane);
// The planes alone, as Race_Save_Files hands them on (held back or not), for
// the save to make its copies' buffers ready.
void Race_Plane_Files(const std::function<void(const std::string&, std::span<const std::uint8_t>)>& plane);
// race.dat's name in the data folder.
inline constexpr const char* kRaceFile = "race.dat";
// The races are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modRace_Save();

// RACESTART <file>: a race from <file>.race.ini in the first free slot. A
// name that is not only letters, digits, "_" and "-", or a file that cannot be
// read, starts nothing: the administrator is told why and no slot is taken.
void modRace_Start_Race(std::int16_t index, const std::string& text);
// Reads <fileName>.race.ini into race slot raceSlot. A name that is not only
// letters, digits, "_" and "-" is refused and read as a missing file.
void modRace_Load_Ini(std::int32_t raceSlot, const std::string& fileName);
// The text of <fileName>.race.ini; false, with why it was not read (the name
// refused, or the file's error and name), when there is none.
bool Race_Definition_Text(const std::string& fileName, std::string& text, std::string& why);
// Reads a definition's text into race slot raceSlot, line by line; the first
// line it cannot take raises its error, keeping what was stored before it.
void Race_Read_Definition(std::int32_t raceSlot, const std::string& text);
// RACESTOP <name>: stops the first active race of that name (any case).
void modRace_Stop_Race_Command(std::int16_t index, const std::string& text);
// Removes the race's monsters, re-sends every view and frees the slot.
void modRace_Stop_Race(std::int32_t raceSlot);

// The race pass of the game clock: each active race's step by its state.
void modRace_Process();
void modRace_Process_Normal(std::int32_t raceSlot);
void modRace_Process_Expand(std::int32_t raceSlot);
void modRace_Process_Defend(std::int32_t raceSlot);
void modRace_Process_Attack(std::int32_t raceSlot);
// Adds one monster of monsterNo for the race at (x, y, z) and counts it in.
void modRace_Add_Monster(std::int32_t raceSlot, std::int16_t monsterNo, std::int16_t x, std::int16_t y, std::int16_t z);
// The race's counters when one of its monsters comes or goes (by role).
void modRace_Add_Monster_Event(std::int16_t monsterIndex);
void modRace_Remove_Monster_Event(std::int16_t monsterIndex);
