// Giving land away and sharing it: each with the whole typed text.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Land_Give(std::int16_t index, const std::string& text);
void modMisc_Land_Rights(std::int16_t index, const std::string& text);
