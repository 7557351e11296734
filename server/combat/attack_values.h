// The best attack values of a character, as a look shows them.
#pragma once

#include <cstdint>

// Stand-in until the combat rules are built: the highest effective value among
// the melee weapon skills and the trained skills of melee purpose.
std::int16_t modPlayer_Melee_Attack_Value(std::int16_t slot);
// Stand-in until the combat rules are built: the same for missile skills.
std::int16_t modPlayer_Missle_Attack_Value(std::int16_t slot);
