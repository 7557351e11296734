// Services of the core that timed events use and that other files of the core
// own: the sound broadcast, the PLAYERLIVES setting and closing a connection.
#pragma once

#include <cstdint>
#include <string>

void Event_Send_Sound(const std::string& sound, std::int16_t x, std::int16_t y, std::int16_t z);
int Event_Player_Lives();
void Event_Close_Connection(std::int16_t index);
