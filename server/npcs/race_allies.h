// Race alliances: for each monster category, the characters its monsters
// spare and the categories they hunt (RaceAllies, kept in raceally.dat), as
// the monsters' choice of target reads them; the ALLY and FIXALLY commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_table.h"
#include "npcs/race_images.h"

inline constexpr const char* kRaceAllyFile = "raceally.dat";

// Entries from 1, at least five; an entry of Catagory 0 is free.
extern CheckedTable<RaceAlly> RaceAllies;

// Reads raceally.dat; a missing or empty file gives five free entries, a
// damaged one is moved aside and gives the same.
void modMonster_Init_Ally();
// raceally.dat as the world save writes it in its one journaled commit; none
// while a file start-up could neither read nor move aside is held back.
std::optional<std::vector<std::uint8_t>> Race_Allies_Save_Image();
// The alliances are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modMonster_Ally_Save();
// ALLY race [, player or monster]: toggles the player on the race's ally list
// or the monster's category on its enemy list; without a name lists both.
void modMonster_Ally_Command(std::int16_t index, const std::string& text);
// FIXALLY [index, category]: sets an entry's category, or lists those in use.
void modMonster_Ally_Fix(std::int16_t index, const std::string& text);
