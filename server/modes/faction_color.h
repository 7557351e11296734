#pragma once

#include <cstdint>

// Gives faction f its colour on the console's map, by its number.
void modFaction_Set_Color(std::int16_t& f);
