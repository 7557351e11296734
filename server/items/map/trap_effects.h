// Traps: what a trap lying on the map does to the character or monster that
// sets it off.
#pragma once

#include <cstdint>

// Springs trap Item on the victim's slot; Item 0 takes the item on the
// victim's cell and writes its index back. StepOn lets the trap turn into its
// step-on item afterwards; PortalTest skips the Tribunal's approval of warps.
void modItem_Trap_Effect(std::int16_t victim, std::int32_t& Item, std::int16_t StepOn, std::int16_t PortalTest);
