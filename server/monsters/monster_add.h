// A monster enters the world only here: a free record of Monsters and a slot
// of Player built from its definition, standing on the map.
#pragma once

#include <cstdint>

struct PlayerRecord;

// Adds a monster of definition n at (x, y) on level z. Its Player slot, or -1
// when nothing was added; the monster index is the slot's MonsterIndex.
std::int16_t modMonster_Add(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t z);

// Writes into p what definition n gives a monster's slot (name, looks, bars,
// equipment, skills, aim); nothing else in p changes. An image type beyond a
// byte or an equipment id beyond the item definitions raises.
void modMonster_Build_Player(PlayerRecord& p, std::int16_t n);
