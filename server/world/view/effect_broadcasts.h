// Effects shown to the players who can see where they happen: an animation on a
// cell, a projectile flying between two cells, a sound. The level only chooses
// who receives them; the messages carry none.
#pragma once

#include <cstdint>
#include <string>

// connection 0 sends to every player in the world who sees the cell; any other
// connection gets it alone. Nothing is sent for an animation not in use.
void modMisc_Send_Animation(std::int16_t animation, std::int16_t x, std::int16_t y, std::int16_t level,
                            std::int16_t connection);
// Broadcast to those who see the start cell or the stop cell.
void modMisc_Send_Projectile(std::int16_t animation, std::int16_t startX, std::int16_t startY, std::int16_t level,
                             std::int16_t stopX, std::int16_t stopY, std::int16_t connection);
// Always a broadcast, played once.
void modMisc_Send_Sound(const std::string& sound, std::int16_t x, std::int16_t y, std::int16_t level);
