#pragma once
// Starts a new conquest game.
void modConquest_New_Game();
// Adds troops to the conquest sides, and schedules itself again.
void modWorld_Add_Troops();
