// Booting a player off the server.
#pragma once

#include <cstdint>
#include <string>

// The text is "/BOOT " and a name: disconnects the online character of that
// name, or else the connection logged on with that account name, and tells
// the issuer.
void modMisc_Boot_Player(std::int16_t index, const std::string& text);
