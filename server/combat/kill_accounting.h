// Who recently killed whom, and the crowding penalty that grows with every
// fight a being takes part in between two upkeep passes.
#pragma once

#include <cstdint>

// Enters the killer in the victim's list of recent killers (characters only):
// a known killer is renewed, a new one takes the first free element, and a
// full list records nothing.
void modPlayer_KilledBy(std::int16_t killer, std::int16_t victim);
// -1 when the killer stands in the victim's list, else 0.
std::int16_t modPlayer_KilledBy_Check(std::int32_t victimUUID, std::int32_t killerUUID);
// Raises the slot's MobEffect: MOBEFFECT from nothing, half as much again
// after that, and held at 1000 once it has passed it.
void modPlayer_Mob_Effect(std::int16_t slot);
