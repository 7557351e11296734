#pragma once
// Starts a new conquest game.
void modConquest_New_Game();
// Adds troops to the conquest sides, and schedules itself again.
void modWorld_Add_Troops();
// The conquest map maker of world creation.
void modWorld_Make_Conquest_Map();
