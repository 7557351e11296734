// The monster pass is not built yet: the fast turn does nothing, and every
// index reports the same identity. Filled in with the monster loop.
#include "monsters/monster_actions.h"

void modMonster_Fast_Process(std::int16_t) {}
std::int32_t modMonster_Identity(std::int16_t) { return 0; }
bool modMonster_Spawn_Stalker(std::int16_t, std::int16_t, std::int16_t) { return false; }
