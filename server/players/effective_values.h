// What a character's attributes are worth with every timed bonus and
// penalty, the carrying limit that follows from STRENGTH, and the messages
// that show them: the attributes and the burden, food and water line.
#pragma once

#include <cstdint>

// Attribute numbers of modPlayer_Attrib_Value.
inline constexpr std::int16_t AttribStrength = 1;
inline constexpr std::int16_t AttribDexterity = 2;
inline constexpr std::int16_t AttribQuickness = 3;
inline constexpr std::int16_t AttribIntelligence = 4;
inline constexpr std::int16_t AttribWisdom = 5;

// Base + item bonus + spell bonus - spell penalty, never below 0; 0 for an
// attribute number outside 1..5 and when the 16-bit sum overflows (logged).
std::int16_t modPlayer_Attrib_Value(std::int16_t Index, std::int16_t attrib);

// MaxBurden from the effective STRENGTH, then one of the two burden texts.
void modPlayer_Burden_Msg(std::int16_t Index);

// clsPktPlayerStats2 to the slot's connection; nothing for an administrator
// or a monster.
void modPlayer_Send_Stats2(std::int16_t Index);

// clsPktAttrib with the five effective attributes.
void modPlayer_Send_Attrib(std::int16_t Index);
