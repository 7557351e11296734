#pragma once

#include <cstdint>

void modMonster_Process();

// What the monster pass keeps between its runs.
struct MonsterTickStateRecord {
  std::int16_t FirstLoad = 0;  // -1 once the first monster.ini load ran its spawn pass
};
extern MonsterTickStateRecord MonsterTickState;
// Set while the monster pass runs; commands that add monsters wait for it.
extern bool MonsterProcessBusy;
