// Stand-in until combat is built: no attack is ever made (result 0).
#pragma once

#include <cstdint>

// 0 no attack made, 1 a hit, 2 the target evaded.
std::int16_t modPlayer_Attack(std::int16_t slot, std::int32_t target);
std::int16_t modPlayer_Fast_Projectile_Attack(std::int16_t slot, std::int32_t target);
