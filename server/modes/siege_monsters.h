// The monsters of automatic sieges: the waves chosen by the members' average
// level, the stalkers of members far above it, the boss, and the overtime
// removal. Every monster made here carries its siege's owner code.
#pragma once

#include <cstdint>

// A batch: count monsters of one kind in each of groups spots; false when
// nothing could be made (no members to measure, no kind near their level).
bool modWar_Spawn_Monsters(std::int16_t slot, std::int16_t owner, std::int16_t count, std::int16_t groups);
// Ten stalkers for each member more than 10 levels above the average.
void modWar_Spawn_Stalkers(std::int16_t slot);
// The boss of the siege's owner code.
void modWar_Add_Final_Spawn(std::int16_t slot);
// Takes one of the siege's live monsters away (overtime).
void modWar_Remove_Monsters(std::int16_t slot);
// A monster kind near the wanted level, preferring kinds not used yet; 0 none.
std::int16_t modWar_Get_Level_Monster(std::int16_t slot, std::int16_t level);
// A cell 30 away from the siege point on one of its four sides.
void modWar_Get_Spawn_Spot(std::int16_t& x, std::int16_t& y, std::int16_t& z);
// Records a kind as used by the siege.
void modWar_Add_MRU(std::int16_t slot, std::int16_t monster);
// One siege monster; its Player slot, or 0 when none was made.
std::int16_t modWar_Add_Monster(std::int16_t owner, std::int16_t monster, std::int16_t x, std::int16_t y,
                                std::int16_t z);
