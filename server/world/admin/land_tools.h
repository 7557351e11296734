// The administrators' land commands: raise, lower and level the ground
// around themselves, throw up an island, set the sea level and the world's
// temperature, set one cell's surface, cave in the unclaimed underground, and
// the item, surface and elevation trails their steps leave. Each takes the
// administrator's connection and the whole text as typed, mark included.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Raise_Land(std::int16_t index, const std::string& text);
void modMisc_Lower_Land(std::int16_t index, const std::string& text);
void modMisc_Level_Land(std::int16_t index, const std::string& text);
void modMisc_Island(std::int16_t index, const std::string& text);
void modMisc_Level_Water(std::int16_t index, const std::string& text);
void modMisc_Change_World_Temp(std::int16_t index, const std::string& text);
void modMisc_CaveIn_All(std::int16_t index);
void modMisc_SurfaceIXY(std::int16_t index, const std::string& text);
void modMisc_Item_Trail(std::int16_t index, const std::string& text);
void modMisc_Surface_Trail(std::int16_t index, const std::string& text);
void modMisc_Elevation_Trail(std::int16_t index, const std::string& text);
