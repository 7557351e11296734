#include "world/world_state.h"

WorldStateRecord WorldState;
std::int16_t& World_Running = WorldState.WorldRunning;
std::int16_t World_Busy = 0;

void modWorld_Init_State() {
  WorldState = WorldStateRecord{};
  World_Busy = 0;
}
