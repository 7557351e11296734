// The flat map maker of world creation.
#pragma once

// Gives every cell the surface DEFAULTSURFACE and computes the tiles of both
// levels. Raises Overflow when DEFAULTSURFACE lies outside 0..255.
void Make_Flat_Map();
