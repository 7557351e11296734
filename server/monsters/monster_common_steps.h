// The small moves every kind of monster turn is made of.
#pragma once

#include <cstdint>

void modMonster_Step_Toward(std::int16_t m, std::int16_t target);
void modMonster_Step_Away(std::int16_t m, std::int16_t target);
void modMonster_Random_Step(std::int16_t m);
// A second step in the same turn: the move-speed test is passed over.
void modMonster_Extra_Step(std::int16_t m);
// Stays within the definition's roaming radius of home, wandering at random.
void modMonster_Roam(std::int16_t m);
// Casts HEAL on itself now and then while hurt.
void modMonster_Self_Heal(std::int16_t m);
// A sneaking monster tries to hide.
void modMonster_Try_Hide(std::int16_t m);

// A race monster or tame drinks the minor potions in its first inventory
// slots when low on life, stamina or mana (npcs/race_monsters.cpp).
void modMonster_Race_Use_Item(std::int16_t slot);
// The chase jump of a WARPMOVE monster: up to its reach along the line to (x, y).
void modMonster_Warp_Move(std::int16_t m, std::int16_t x, std::int16_t y);
