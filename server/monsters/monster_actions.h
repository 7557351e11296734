#pragma once
#include <cstdint>

#include "monsters/monster_remove.h"

// The quick turn of a monster whose definition asks for fast processing.
void modMonster_Fast_Process(std::int16_t monsterIndex);
// What identifies the monster now in this index (changes when the index is reused).
std::int32_t modMonster_Identity(std::int16_t monsterIndex);
