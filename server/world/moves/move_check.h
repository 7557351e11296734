// Every step and warp of a character or monster onto a cell passes here.
#pragma once

#include <cstdint>

// -1 when the slot may stand on (x, y, level), coming from (fromX, fromY,
// fromLevel). override (warps) lets the move through blocking items and undug
// rock. The check acts on the way: it activates newcomers who reach the
// mainland, reveals hidden figures that bump, lets digging monsters tunnel,
// carries rafts and sets InWater; the mover is told why a move fails.
std::int16_t modWorld_Check_Move_Spot(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level,
                                      std::int16_t fromX, std::int16_t fromY, std::int16_t fromLevel,
                                      std::int16_t override);
// Checks the move and, when allowed, moves the slot's mark on Presence_Map
// (and tramples the grass). The caller then sets the slot's position.
std::int16_t modWorld_Move_Player(std::int16_t slot, std::int16_t fromX, std::int16_t fromY, std::int16_t fromLevel,
                                  std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t override);
