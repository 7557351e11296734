#pragma once
#include <cstdint>
#include <string>
// A notice to every connection in the world, also logged as "Global: " + text.
void modMisc_Send_Global_Message(const std::string& text, std::int32_t color);
