// The administrators' commands that add and flag monsters, keep spawn points
// and set the categories of spawn sectors. Each reads its arguments from a
// fixed place of the whole command line (mark and keyword included) and
// answers the caller in colour 6.
#pragma once

#include <cstdint>
#include <string>

void modMonster_Add_Command(std::int16_t index, const std::string& text);
void modMonster_TameAdd_Command(std::int16_t index, const std::string& text);
void modMonster_Remove_Command(std::int16_t index);
void modMonster_Add_Spawn_Command(std::int16_t index, const std::string& text);
// all -1 lists every point, 0 those on and beside the caller's cell on his level.
void modMonster_Spawn_Disp(std::int16_t index, std::int16_t all);
void modMonster_Spawn_Delete(std::int16_t index);
void modMonster_Catagory_Set(std::int16_t index, const std::string& text);
void modMonster_Sector_Catagory_Set(std::int16_t index, const std::string& text);
void modMonster_Set_Map_Catagories(std::int16_t index);
// /MONSTERSPAWNADDXY dx,dy,monster[,spawn time]: a spawn point dx, dy cells
// east and south of the caller, on land where he may build; silent when made.
void modMonster_Add_Spawn_XY(std::int16_t index, const std::string& text);
// /FIXSPAWNTTL fragment: ten more spawns for every point without a
// time-to-live whose monster's name holds the fragment.
void modMonster_Fix_Spawn_TTL(std::int16_t index, const std::string& text);
