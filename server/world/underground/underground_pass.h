// The slow pass of the world tick under and on unclaimed land: dug passages
// close or cave in, chosen surfaces and abandoned items decay, the newcomers'
// island gets its ore back, and every tile is recomputed and resent.
#pragma once

#include <cstdint>

void modWorld_Process_UnderGround();
// The decay of one item lying on unclaimed land (pool index).
void modWorld_Process_UnderGround_Helper1(std::int32_t index);
