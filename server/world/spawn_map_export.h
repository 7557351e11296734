// The spawn categories of the surface as text for the operator.
#pragma once

// Writes "monsterspawnmap.csv" from level 0 of Monster_Spawn_Map.
void modWorld_Export_Monster_Spawn_Map();
