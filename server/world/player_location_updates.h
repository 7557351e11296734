#pragma once
#include <cstdint>
// Sends the location of a player slot to every connection that sees it.
void modWorld_Send_Player_Update(std::int16_t connection, std::int16_t slot);
