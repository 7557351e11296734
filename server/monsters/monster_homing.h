// Where a monster steps on its turn when nothing draws it: home (or to the
// item it chases), after its leader, nowhere as a guard, or toward its roam
// target. Wildlife walks found paths; every other monster steps straight.
#pragma once

#include <cstdint>

// At most one step, as the monster's mode asks. A follower whose leader left
// becomes a guard; a stalker finds its character again in a new slot, or is
// removed once it has missed the character for 300 seconds.
void modMonster_Goto_Home(std::int16_t monster);
