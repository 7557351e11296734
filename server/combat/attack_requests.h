// Stand-in until the fast projectile is built: it never attacks (result 0).
#pragma once

#include <cstdint>

// 0 no attack made, 1 a hit, 2 the target missed.
std::int16_t modPlayer_Fast_Projectile_Attack(std::int16_t slot, std::int16_t& target);
