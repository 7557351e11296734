#pragma once

#include <cstdint>
#include <string_view>

// One monster pass (once a second): the spawn pass on its ticks, readiness,
// one turn or speed wait per live monster, their upkeep, removal of flagged ones.
void modMonster_Process();

// What the monster pass keeps between its runs.
struct MonsterTickStateRecord {
  std::int16_t FirstLoad = 0;  // -1 once the first monster.ini load ran its spawn pass
  std::int16_t Tick = 0;       // 1..300, then 0
};
extern MonsterTickStateRecord MonsterTickState;
// Set while the monster pass runs; commands that add monsters wait for it.
extern bool MonsterProcessBusy;

// The batch size of the pass from the console's "Mon Proc:" text: a number
// above 0 and below 1000, rounded; anything else (or one that rounds to 0) is 50.
std::int16_t Monster_Pass_Batch(std::string_view text);
