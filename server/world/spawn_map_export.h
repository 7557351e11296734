// The spawn categories of the surface as text for the operator.
#pragma once

#include <string>

// Writes "monsterspawnmap.csv" from level 0 of Monster_Spawn_Map.
void modWorld_Export_Monster_Spawn_Map();
// Its text: what the world save writes as that file, in its commit.
std::string Monster_Spawn_Map_Text();
