// Experience and levels: every award a character earns comes through here,
// counts towards spendable and lifetime experience, recovers vitae, may raise
// one level, and gives a share to the character's guild.
#pragma once

#include <cstdint>

// Experience needed from that level to the next: L^4 + (L^3 + 20) x 50;
// 2,000,000,000 when it does not fit (logged with the slot's name).
std::int32_t modPlayer_Calc_Level_XP(std::int16_t level, std::int16_t slot);

// Adds the award, scaled by XPFACTOR. Nothing for an administrator, an
// equalized zone, an untamed monster, or an inactive character at the level
// limit. At most one level per award; what lies beyond its price is lost.
void modPlayer_Raise_Exp(std::int16_t slot, std::int32_t experience);
