// The three places an NPC trader moves between: its shop (ShopX, ShopY), where
// it sleeps and where it eats. The stored record keeps the last two in the
// fields that follow the shop's.
#pragma once

#include <cstdint>

#include "players/player_record.h"

inline std::int16_t& SleepX(PlayerRecord& p) { return p.ShopZ; }
inline std::int16_t& SleepY(PlayerRecord& p) { return p.ShopData1; }
inline std::int16_t& EatX(PlayerRecord& p) { return p.ShopData2; }
inline std::int16_t& EatY(PlayerRecord& p) { return p.ShopData3; }
