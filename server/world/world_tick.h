// The 4-second world tick: the passes that change the world on their own,
// each on its own multiple of the tick counter, and the on-line count sent to
// every connection.
#pragma once

#include <cstdint>

// 0 at start, 1..43199 then 0 again (48 hours of ticks); not saved.
extern std::int32_t World_Tick;

// One tick. Its caller (the 4-second timer) holds World_Busy meanwhile.
void modWorld_Process_World();

// The on-line count message: the number of named, not secret connections,
// sent to every connection slot in use (those still logging on too).
void modWorld_Send_Online_Count();

// The passes the tick runs, in its order. Tests put recorders in their place.
struct WorldTickPasses {
  void (*Water)(std::int16_t phase);
  void (*Rain)();
  void (*Air)();
  void (*Wind)();
  void (*GroundWater)(std::int16_t phase);
  void (*Grass)();
  void (*Items)();
  void (*War)();
  void (*UnderGround)();
  void (*FishArea)();
};
WorldTickPasses DefaultWorldTickPasses();
void SetWorldTickPasses(const WorldTickPasses& passes);

// A fresh start: the counter at 0 and the real passes.
void modWorld_Init_Tick();

// Makes ready what the passes keep from tick to tick at the world's size now
// (their scratch blocks, the water's ground, the split's threads): after a
// start or a load, so that the first tick takes no fresh memory on the loop.
void modWorld_Prepare_Passes();
