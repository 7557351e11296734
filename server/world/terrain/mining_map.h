// The ore layer of a new world.
#pragma once

// Builds a new Mining_Map; stored by the next save.
void modWorld_Make_Mining_Map();
