// The short location message of an ordinary monster.
#pragma once

#include <cstdint>

// Sends the connection the monster in slot at window column, row and answers
// -1; answers 0 without sending for anything that must go out as a player
// location instead (characters, tames, clones, every figure in conquest).
std::int16_t modWorld_Send_Monster(std::int16_t connection, std::int16_t slot, std::int16_t column, std::int16_t row);
