// The conquest rule set as the rest of the server calls it: a new round,
// a character entering or coming back to life, points for kills and the
// team flags that blasts spare.
#pragma once

#include <cstdint>
// Starts a new conquest round on a new conquest map and puts everyone online into it.
void modConquest_New_Game();
// A character new to the round gets a team, his base and his kit; one
// already in it is only sent home when his team fell. Administrators get team 0.
void modConquest_Setup_Player(std::int16_t slot);
// Replaces everything the character carries with the start kit and every shop item he bought.
void modConquest_Reset_Player_Items(std::int16_t slot);
// Adds troops to the conquest sides, and schedules itself again.
void modWorld_Add_Troops();
// The conquest map maker of world creation.
void modWorld_Make_Conquest_Map();
// True when the item is a stage of one of the four teams' flags.
bool modConquest_Is_Team_Flag(std::int32_t itemIndex);
// Credits (or with a negative count takes) conquest points of the slot's
// character and tells him.
void modConquest_Add_Point(std::int16_t slot, std::int32_t points);
// The same for a character named by UUID, online or not, while he plays in
// the current round; his slot when he was told online, else 0.
std::int16_t modConquest_Add_Point_X(std::int32_t uuid, std::int32_t points);
