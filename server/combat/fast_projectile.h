// The attack of a slot whose weapon fires fast projectiles: a hit chance in
// percent rolled against, cover, knock-outs and exploding shells.
#pragma once

#include <cstdint>

// 0 no attack made, 1 a hit, 2 the target was missed; target never changes.
std::int16_t modPlayer_Fast_Projectile_Attack(std::int16_t attacker, std::int16_t& target);
