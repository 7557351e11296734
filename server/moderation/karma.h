// The KARMA command of players.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Karma(std::int16_t index, const std::string& text);
