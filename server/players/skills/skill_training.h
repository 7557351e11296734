// Training and untraining skills with skill points, the refused direct
// raise, and the growth of a trained skill by use: experience counts down to
// the next raise and passes half on along the skill's mastery chain.
#pragma once

#include <cstdint>

// The client's train request: refused with a text when already trained,
// below the level, disabled, conflicting, undefined or too dear.
void modPlayer_Train_Skill(std::int16_t index, std::int16_t skill);
// The client's untrain request: refunds all but one of the skill's points.
void modPlayer_UnTrain_Skill(std::int16_t index, std::int16_t skill);
// The client's raise button: skills only grow by use, so this only tells the
// experience still needed.
void modPlayer_Raise_Skill(std::int16_t index, std::int16_t skill);

// Use of a trained skill worth xp (scaled by XPFACTOR); at most one raise per
// call. Unless skipVitae is set the same experience recovers vitae.
void modPlayer_Raise_Skill_Exp(std::int16_t index, std::int16_t skill, std::int16_t xp, std::int16_t skipVitae);
