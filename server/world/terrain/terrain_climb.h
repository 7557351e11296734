#pragma once

// Finds the lowest ground of the climbable terrain type (TerrainClimbType),
// where climbing starts; leaves TerrainClimbLow as it was when no cell has
// that terrain, and does nothing without a climbable type.
void modWorld_Calc_TerrainClimbLow();
