// How a character looks to others: its body parts and what it wears.
#pragma once

#include <cstdint>

class clsPktPlayerLocation;

// Fills the seven worn-image bytes of a location message for the slot: all 0
// for a being shown by its image number alone.
void modPlayer_Wearing(std::int16_t slot, clsPktPlayerLocation& message);
