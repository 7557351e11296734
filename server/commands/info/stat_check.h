// The stat check request of a connection: a text breaking down one of his own
// skills or attributes.
#pragma once

#include <cstdint>

// stat: 0..50 a skill; 100 life, 101 stamina, 102 mana; 103 strength,
// 104 dexterity, 105 quickness, 106 intelligence, 107 wisdom. Any other
// number answers the closing words alone.
void modMisc_Send_Stat_Check(std::int16_t index, std::int16_t stat);
