// Volcanoes and lava: a volcano starts a lava flow on its cell each pass; each
// flow runs downhill a cell per pass, burning what it meets and leaving cooled
// lava behind, and finally cools where it stands, raising the ground there.
// The game clock runs both passes every fourth game minute, volcanoes first.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kLavaSurface = 18;
inline constexpr std::uint8_t kCooledLavaSurface = 19;

void modWorld_Add_Volcano(std::int16_t x, std::int16_t y, std::int16_t life);
void modWorld_Process_Volcano();
void modWorld_Add_Lava(std::int16_t x, std::int16_t y);
// How many flows stand on the cell.
std::int16_t modWorld_Is_Lava_There(std::int16_t x, std::int16_t y);
void modWorld_Process_Lava();
