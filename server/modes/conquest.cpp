// Conquest is not built yet: these do nothing. Filled in with the game modes.
#include "modes/conquest.h"

void modConquest_New_Game() {}
void modWorld_Add_Troops() {}
void modWorld_Make_Conquest_Map() {}
