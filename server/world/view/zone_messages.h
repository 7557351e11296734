// What a character is told after a step that takes him onto land of another
// PK mode or another faction (the parcel under Xpos, Ypos against the one
// under OldXpos, OldYpos).
#pragma once

#include <cstdint>

void modWorld_PK_Change_Message(std::int16_t slot);
void modWorld_Faction_Change_Message(std::int16_t slot);
