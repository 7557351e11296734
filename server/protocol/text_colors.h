// The TextColor codes that text messages carry, named by the colour the client
// draws for each (codec::TextColorRgb gives its R, G, B). Code 2 is a
// near-black that the client handles apart from black.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kTextGrey = 0;            // 200, 200, 200
inline constexpr std::int32_t kTextBlack = 1;           // 0, 0, 0
inline constexpr std::int32_t kTextNearBlack = 2;       // 1, 1, 1
inline constexpr std::int32_t kTextRed = 3;             // 255, 0, 0
inline constexpr std::int32_t kTextLightRed = 4;        // 255, 100, 100
inline constexpr std::int32_t kTextPaleRed = 5;         // 255, 200, 200
inline constexpr std::int32_t kTextOrange = 6;          // 230, 145, 0
inline constexpr std::int32_t kTextYellow = 7;          // 230, 230, 0
inline constexpr std::int32_t kTextGreen = 8;           // 0, 200, 0
inline constexpr std::int32_t kTextWhite = 9;           // 255, 255, 255
inline constexpr std::int32_t kTextViolet = 10;         // 225, 150, 225
inline constexpr std::int32_t kTextBlue = 11;           // 50, 50, 255
inline constexpr std::int32_t kTextPaleBlue = 12;       // 200, 200, 255
inline constexpr std::int32_t kTextLightBlue = 13;      // 150, 150, 255
inline constexpr std::int32_t kTextPaleGreen = 14;      // 200, 255, 200
inline constexpr std::int32_t kTextTan = 15;            // 199, 161, 109
inline constexpr std::int32_t kTextPink = 16;           // 245, 184, 205
inline constexpr std::int32_t kTextBrightYellow = 17;   // 240, 240, 0
inline constexpr std::int32_t kTextCream = 18;          // 255, 255, 200
