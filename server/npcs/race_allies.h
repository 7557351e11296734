// Race alliances: for each monster category, the characters its monsters
// spare and the categories they hunt (RaceAllies, kept in raceally.dat), as
// the monsters' choice of target reads them; the ALLY and FIXALLY commands.
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "npcs/race_images.h"

// Entries from 1, at least five; an entry of Catagory 0 is free.
extern CheckedTable<RaceAlly> RaceAllies;

// Reads raceally.dat; a missing or empty file gives five free entries, a
// damaged one is moved aside and gives the same.
void modMonster_Init_Ally();
// Writes raceally.dat whole.
void modMonster_Ally_Save();
// ALLY race [, player or monster]: toggles the player on the race's ally list
// or the monster's category on its enemy list; without a name lists both.
void modMonster_Ally_Command(std::int16_t index, const std::string& text);
// FIXALLY [index, category]: sets an entry's category, or lists those in use.
void modMonster_Ally_Fix(std::int16_t index, const std::string& text);
