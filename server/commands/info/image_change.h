// How a character is drawn: his whole image, or one of the four body parts he
// was created with. Whoever sees him gets the change with the next view of
// his cell; nothing is charged and nothing confirmed.
#pragma once

#include <cstdint>
#include <string>

// "/IMAGE n" sets the caller's image (0..100 for players; 0..999 for
// administrators, who may also name another character: "/IMAGE name,n").
void modMisc_Image_Change(std::int16_t index, const std::string& text);

// Body parts of modMisc_Dynamic_Image_Change.
inline constexpr std::int16_t BodyHead = 1;
inline constexpr std::int16_t BodyArms = 2;
inline constexpr std::int16_t BodyChest = 3;
inline constexpr std::int16_t BodyLegs = 4;

// "/HEAD n" (1..99), "/ARMS n", "/CHEST n", "/LEGS n" (1..9): the caller's own part.
void modMisc_Dynamic_Image_Change(std::int16_t index, const std::string& text, std::int16_t part);
