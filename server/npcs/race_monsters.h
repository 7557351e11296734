// Race monsters: monsters whose RaceMonster flag is set, by a race's founding
// or an administrator's RACEADD. They keep their place, home, growth and minor
// potions across a restart (monsterrace.dat), take minor potions as gifts and
// drink them when low. modMonster_Race_Use_Item (monsters/monster_common_steps.h)
// and modMonster_Process_Race_Monster (monsters/monster_turns.h) are theirs too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kMonsterRaceFile = "monsterrace.dat";

// monsterrace.dat as the world save writes it in its one journaled commit,
// with the characters who gave the monsters their potions: every race monster
// of this moment, their number in count. None while a file start-up could
// neither read nor move aside is held back. The save logs "Races saved: "
// and the count once it is committed.
std::optional<std::vector<std::uint8_t>> Monster_Race_Save_Image(std::int32_t& count);
// The race monsters are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modMonster_Save_Race();
// Adds the monsters of monsterrace.dat back (belonging to no race); logs
// "Races loaded: " and the count.
void modMonster_Load_Race();

// RACEADD / ADDRACE <monster>: a race monster one cell north of the caller.
void modMonster_Add_Race_Command(std::int16_t index, const std::string& text);
// RACECOUNT <words>: live monsters whose names stand in the words, by name.
void modMonster_Race_Count(std::int16_t index, const std::string& text);
// RACESTATS: the stats of the race monsters on the nine cells around the caller.
void modMonster_Race_Stats(std::int16_t index);
// RACEDROP: the race monsters around the caller drop inventory slots 1 to 3.
void modMonster_Race_Drop_Items(std::int16_t index);
// One race monster's growth and what it carries, told to the connection.
void modMonster_Race_Stats_DoIt(std::int16_t index, std::int16_t slot);

// A character gives inventory slot invSlot to the race monster in monsterSlot:
// only minor life, stamina and mana potions are taken.
void modMonster_Give_Race_Item(std::int16_t giverSlot, std::int16_t invSlot, std::int16_t monsterSlot);

// The turn of a race's male; the males have no behaviour of their own yet.
void modMonster_Process_Race_Male(std::int16_t m);
