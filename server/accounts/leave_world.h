// The one way out of the world, for characters and monsters alike: an exit
// request, a closed connection, the shut-down, a monster's removal.
#pragma once

#include <cstdint>

// Tells the others, notes the last-online date and the time spent, takes the
// being off the map, saves a character to player.dat, ends chat channels and
// shadowing, and frees the slot.
void modPlayer_Remove_Player(std::int16_t slot);

// What the exit-player timed event runs: nothing.
void Server_Exit_Player(std::int16_t slot);
