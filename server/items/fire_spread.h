// Fire spreading from a burning map item to the cells around it.
#pragma once

#include <cstdint>

// One burning step of the FIRE item at pool index Index: dry grass and
// burnable items on the eight cells around it may catch. A fire lit here
// rests one step before it spreads in turn.
void modItem_Process_Fire(std::int32_t Index);
