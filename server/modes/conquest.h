#pragma once

#include <cstdint>
// Starts a new conquest game.
void modConquest_New_Game();
// A character of an older conquest game gets a team and the start kit.
void modConquest_Setup_Player(std::int16_t slot);
// Replaces the character's items with the conquest start kit.
void modConquest_Reset_Player_Items(std::int16_t slot);
// Adds troops to the conquest sides, and schedules itself again.
void modWorld_Add_Troops();
// The conquest map maker of world creation.
void modWorld_Make_Conquest_Map();
// True when the item is one of the conquest game's team flags.
bool modConquest_Is_Team_Flag(std::int32_t itemIndex);
// Credits (or with a negative count takes) conquest points and tells the
// character when online; his slot when online, else 0.
std::int16_t modConquest_Add_Point_X(std::int32_t uuid, std::int16_t points);
