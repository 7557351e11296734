// Stand-ins until the map-editing tools are built: each
// call does nothing, so a super administrator's trails leave no mark yet.
#pragma once

#include <cstdint>
#include <string>

void modWorld_Add_Stream(std::int16_t x, std::int16_t y, bool sendUpdates);
