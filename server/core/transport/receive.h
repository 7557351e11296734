// The receive path: each data arrival of a connection is cut into frames, the
// burst count is kept, the connection's state lets through only what it may
// send, and every whole frame goes to the handler of its message ID.
#pragma once

#include <cstdint>
#include <string>

class clsPktText;

// The header of the variable text still awaited on a connection; TextSize 0
// means the next byte is a message ID.
clsPktText& PendingText(std::int16_t Index);

// The highest burst count seen at any burst check, and whose it was.
extern std::int32_t HighPacketCount;
extern std::string HighPacketName;

// Seconds between two burst checks of a connection.
inline constexpr double kBurstWindowSeconds = 4.0;

// The data-arrival event of socket Index with bytesTotal bytes waiting.
void Winsock1_DataArrival(std::int16_t Index, std::int32_t bytesTotal);

// Fresh start: no pending texts, no high count.
void Receive_Init();
