// The ore layer: every cell holds an ore kind, a position in OreItems. Most
// hold the common ore, which never runs out; veins of the other ores and
// single artifact cells are scattered over it, each yielding its ore a number
// of times before it turns to the common ore.
#pragma once

#include <cstdint>

// Builds a new Mining_Map: the common ore everywhere, then the veins of every
// other ore by its share of the rarities, then the artifacts; stored by the
// next save. Nothing without an ore; refused, the layer untouched, with more
// ores than an ore kind of one byte can name.
void modWorld_Make_Mining_Map();
// Lays the veins of the ore at position ore of OreItems.
void modWorld_Add_Vein(std::int16_t ore);
// Places the artifact at position ore on up to its ItemDef.Artifact common-ore
// cells.
void modWorld_Add_Artifact(std::int16_t ore);
