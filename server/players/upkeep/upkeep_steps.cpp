// Stand-ins until the upkeep steps land: the frame runs, the slots are left as they are.
#include "players/upkeep/upkeep_steps.h"

void Upkeep_Swimming(std::int16_t, UpkeepPass&) {}
void Upkeep_Water_Bound(std::int16_t, UpkeepPass&) {}
void Upkeep_Needs(std::int16_t, UpkeepPass&) {}
void Upkeep_Freezing(std::int16_t, UpkeepPass&) {}
void Upkeep_Intoxication(std::int16_t, UpkeepPass&) {}
void Upkeep_Passed_Out(std::int16_t, UpkeepPass&) {}
void Upkeep_Stalkers(std::int16_t, UpkeepPass&) {}
void Upkeep_Hazards(std::int16_t, UpkeepPass&) {}
void Upkeep_Regenerate_Life(std::int16_t, UpkeepPass&) {}
void Upkeep_Regenerate_Stamina(std::int16_t, UpkeepPass&) {}
void Upkeep_Regenerate_Mana(std::int16_t, UpkeepPass&) {}
void Upkeep_Timed_Effects(std::int16_t, UpkeepPass&) {}
