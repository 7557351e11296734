// The ten best characters of the player directory in one skill or attribute.
#pragma once

#include <cstdint>
#include <string>

// text is the whole command text; its argument (after the first 8
// characters) names a skill by name or number, or LEVEL, LIFE, STAMINA,
// MANA, STRENGTH, DEXTERITY, QUICKNESS, INTELLIGENCE or WISDOM.
void modMisc_TopTen(std::int16_t index, const std::string& text);
