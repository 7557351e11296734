// Coming back from the dead, and the outlaw mark that a death may end.
#pragma once

#include <cstdint>

// Brings the dead character in the slot back: the old life's timers and
// effects end, life, stamina and mana come back in part (in full in conquest),
// and a character in the world is warped to his resurrection spot.
void modPlayer_Resurrect(std::int16_t index);
// With USESTARTPLACE: a start place drawn at random becomes the resurrection
// spot (x and y; the level stays). Otherwise, or when no start place is set,
// the spot stays.
void modPlayer_Get_Resurrect_Spot(std::int16_t index);
// Ends the victim's outlaw mark unless the killer is an ordinary monster.
void modPlayer_Outlaw_Death(std::int16_t victim, std::int16_t killer);
// For an outlaw whose death ended his mark: the nearest jail of another guild
// replaces (x, y, z) and becomes his resurrection spot and remembered place.
void modPlayer_Outlaw_Resurrect(std::int16_t index, std::int16_t& x, std::int16_t& y, std::int16_t& z);
