// The eight attributes a character buys with earned experience: the maxima
// LIFE, STAMINA and MANA and the five abilities. Each has its own raise
// counter, and the price of a raise grows with it.
#pragma once

#include <cstdint>
#include <string>

// Attribute numbers of the raise request and of modPlayer_Attribute_Name.
inline constexpr std::int32_t AttributeLife = 0;
inline constexpr std::int32_t AttributeStamina = 1;
inline constexpr std::int32_t AttributeMana = 2;
inline constexpr std::int32_t AttributeStrength = 3;
inline constexpr std::int32_t AttributeDexterity = 4;
inline constexpr std::int32_t AttributeQuickness = 5;
inline constexpr std::int32_t AttributeIntelligence = 6;
inline constexpr std::int32_t AttributeWisdom = 7;

// Raises the attribute by one for its price in EarnedExp; -1 when raised,
// 0 when dead, unknown, too dear (told) or when a changed value would not
// fit (then nothing changes).
std::int16_t modPlayer_Raise_Attrib(std::int16_t index, std::int32_t attribute);

// The price of the raise after count raises; halved for a specialized skill.
// 2,000,000,000 when it does not fit (logged).
std::int32_t modPlayer_Calc_Needed_XP(std::int16_t count, std::int16_t half);

// "LIFE" .. "WISDOM"; "ATTRIBUTE" for any other number.
std::string modPlayer_Attribute_Name(std::int32_t attribute);
