#pragma once
#include <cstdint>
// Tells every connection that sees the cell that it changed; all: resend the
// window of every playing connection.
void modWorld_Send_Update(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t all);
