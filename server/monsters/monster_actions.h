#pragma once
#include <cstdint>

#include "monsters/monster_remove.h"

// The event-driven turn of the monster in Player slot `slot`, queued by the
// monster pass for definitions with fast processing. The event names the
// monster index too: it acts only while that slot still holds that monster,
// and queues its own next turn.
void modMonster_Fast_Process(std::int16_t slot, std::int16_t monsterIndex);
// Queues the next fast turn of monster m, when its definition has one.
void modMonster_Queue_Fast_Process(std::int16_t m);
// What identifies the monster now in this index (changes when the index is
// reused); -1 for a free or unknown index.
std::int32_t modMonster_Identity(std::int16_t monsterIndex);
// Gives the monster just made in index a new identity.
void modMonster_New_Identity(std::int16_t monsterIndex);
