// The steps the upkeep pass runs for one processed slot, in the pass's order.
// Each sets pass.Stage to its own stage numbers as it goes.
#pragma once

#include <cstdint>

#include "players/upkeep/upkeep_pass.h"

// Water: the swimming test of the own cell; a water-bound monster out of water.
void Upkeep_Swimming(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Water_Bound(std::int16_t slot, UpkeepPass& pass);
// Food and hunger, cold and warmth, the use counter, the directory timers (slow passes).
void Upkeep_Needs(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Freezing(std::int16_t slot, UpkeepPass& pass);
// Connected characters only: drink, the passed-out countdown, the stalkers.
void Upkeep_Intoxication(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Passed_Out(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Stalkers(std::int16_t slot, UpkeepPass& pass);
// Poison, then damage from the item stood on, from carried items and from the surface.
void Upkeep_Hazards(std::int16_t slot, UpkeepPass& pass);
// LIFE, STAMINA and MANA regeneration; god mode.
void Upkeep_Regenerate_Life(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Regenerate_Stamina(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Regenerate_Mana(std::int16_t slot, UpkeepPass& pass);
// The countdowns of the timed effects, then of the intoxication level.
void Upkeep_Timed_Effects(std::int16_t slot, UpkeepPass& pass);
void Upkeep_Drunk_Decay(std::int16_t slot, UpkeepPass& pass);

// Who sends the stalkers (monsters' own spawning unless a test sets another;
// nullptr gives it back).
using StalkerSpawner = bool (*)(std::int16_t slot, std::int16_t monsterNo, std::int16_t count);
void SetStalkerSpawner(StalkerSpawner spawner);
