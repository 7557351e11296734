// Each connection's two rows of check bytes: the receive row (what the client
// must append) and the send row (what the server appends), drawn from the
// connection's seed once, right after its version message.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kReceiveDirection = 1;
inline constexpr std::int16_t kSendDirection = 2;

// Draws the connection's seed, fills its rows, resets both counters and sends
// the seed (clsPktRandomByte, with a checksum byte only).
void modMisc_Setup_RandomByte(std::int16_t Index);
// The next check byte of a direction; the positions run 1..1000, then 0, 1, ...
// Any other direction gives 0 and moves nothing.
std::uint8_t modMisc_Get_RandomByte(std::int16_t Index, std::int16_t direction);

// Fresh start: every row zero.
void Check_Byte_Rows_Init();
