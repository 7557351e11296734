// Stand-ins until the map-editing tools are built: each
// call does nothing, so a super administrator's trails leave no mark yet.
#pragma once

#include <cstdint>
#include <string>

void modWorld_Add_Stream(std::int16_t x, std::int16_t y, bool sendUpdates);
void modWorld_Adjust_Elevation(std::int16_t x, std::int16_t y, std::int16_t height);
// The surface command as typed ("\SURFACE n").
void modWorld_Change_Surface(std::int16_t index, const std::string& text);
