/*
 * Defines the world record and both flags; initialisation resets them and the tick hand-back.
 */
#include "world/world_state.h"

#include "world/tick_hand_back.h"

WorldStateRecord WorldState;
std::int16_t& World_Running = WorldState.WorldRunning;
std::int16_t World_Busy = 0;

void modWorld_Init_State() {
  WorldState = WorldStateRecord{};
  World_Busy = 0;
  Tick_Hand_Back_Init();
}
