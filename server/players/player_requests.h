// Stand-ins until the character's own rules are built: raising, training and
// looking do nothing.
#pragma once

#include <cstdint>

void modPlayer_Raise_Attrib(std::int16_t slot, std::int16_t attrib);
void modPlayer_Raise_Skill(std::int16_t slot, std::int16_t skill);
void modPlayer_Train_Skill(std::int16_t slot, std::int16_t skill);
void modPlayer_UnTrain_Skill(std::int16_t slot, std::int16_t skill);
void modPlayer_Look(std::int16_t index, std::int16_t target);
