// What the item under a mover does once he stands on its cell: cave
// entrances take him down or up, traps spring, a ball is kicked, stand
// damage hurts and an item with a step-on change turns into another.
#pragma once

#include <cstdint>

// For the character or monster in slot mover, already moved. PortalTest lets
// a warp trap not yet approved by the Tribunal be tried. True after a cave
// descent or ascent.
bool modItem_Step_Onto_Item(std::int16_t mover, std::int16_t PortalTest);
