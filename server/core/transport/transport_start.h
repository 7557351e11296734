#pragma once
#include <cstdint>
#include <string>
// Makes the client slots ready and opens the listener; false with the reason when the port cannot be opened.
bool Transport_Start(std::uint16_t port, const std::string& bindAddress, std::string& failure);
