// Booting a player off the server.
#pragma once

#include <cstdint>
#include <string>

// "BOOT name": closes the connection of the character in the world of that
// name, or else the connection logged on with that account name, and gives
// every client in the world its view again. A secret client, an
// administrator and a super administrator are refused ("Denied"). The ban
// commands call it too, with "/BOOT " and the banned name.
void modMisc_Boot_Player(std::int16_t index, const std::string& text);
