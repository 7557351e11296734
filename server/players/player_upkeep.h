// The upkeep of every Player slot, characters and monsters alike, once per
// 4-second tick: needs, hazards, drink, regeneration, the timed effects, the
// death test, the status sends, the per-pass resets and the idle boot.
#pragma once

#include <cstdint>

#include "players/upkeep/upkeep_pass.h"

struct PlayerProcessStateRecord {
  std::int16_t Busy = 0;  // -1 while a pass runs; a call that finds it set returns at once
  std::int16_t Tick = 0;  // 1..1000, then 0 and on again
  float LastTime = 0;     // the seconds clock when the last completed pass ended; 0 before the first
};
extern PlayerProcessStateRecord PlayerProcessState;

void modPlayer_Process_Players();

// The start of a pass: the elapsed-time factor (which takes WorldState.SavePause),
// the pass counter and its periods. Part of modPlayer_Process_Players.
UpkeepPass Start_Upkeep_Pass();

// The death test of a processed slot: a slot at 0 LIFE or below is told (a
// character), announced to the world and given its resurrect event. Part of
// modPlayer_Process_Players.
void Upkeep_Death_Test(std::int16_t slot);

// A fresh start: no pass run yet.
void modPlayer_Init_Upkeep();
