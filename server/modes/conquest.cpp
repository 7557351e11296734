// Conquest is not built yet: these do nothing. Filled in with the game modes.
#include "modes/conquest.h"

#include "core/log/stub_trace.h"

void modConquest_New_Game() {}
void modWorld_Add_Troops() {}
void modWorld_Make_Conquest_Map() {}
void modConquest_Setup_Player(std::int16_t) { Stub_Trace("modConquest_Setup_Player"); }
void modConquest_Reset_Player_Items(std::int16_t) { Stub_Trace("modConquest_Reset_Player_Items"); }
