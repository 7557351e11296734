// The mean elevation of each 20 x 20 sector, used by the weather passes.
#pragma once

// With SIMRULES: recomputes Average_Elevation_Map from Elevation_Map.
void modWorld_Calc_Average_Elevation_Map();
