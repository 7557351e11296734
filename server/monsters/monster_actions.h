#pragma once
#include <cstdint>

#include "monsters/monster_remove.h"

// The quick turn of a monster whose definition asks for fast processing.
void modMonster_Fast_Process(std::int16_t monsterIndex);
// What identifies the monster now in this index (changes when the index is reused).
std::int32_t modMonster_Identity(std::int16_t monsterIndex);
// Sends up to count monsters of monsterNo after the character in slot; true when one came.
bool modMonster_Spawn_Stalker(std::int16_t slot, std::int16_t monsterNo, std::int16_t count);
