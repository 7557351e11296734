// The receive path: each data arrival of a connection is cut into frames, the
// burst count is kept, the connection's state lets through only what it may
// send, and every whole frame goes to the handler of its message ID.
#pragma once

#include <cstdint>
#include <string>

#include "core/transport/dispatch_entry.h"

class clsPktText;

// The header of the variable text still awaited on a connection; TextSize 0
// means the next byte is a message ID.
clsPktText& PendingText(std::int16_t Index);

// The highest burst count seen at any burst check, and whose it was.
extern std::int32_t HighPacketCount;
extern std::string HighPacketName;

// Seconds between two burst checks of a connection.
inline constexpr double kBurstWindowSeconds = 4.0;
// The most frames one data-arrival event handles; the rest waits for the
// connection's next turn, so the others are served in between.
inline constexpr int kFramesPerTurn = 64;

// The data-arrival event of socket Index with bytesTotal bytes waiting. Only
// an event that brings bytes not seen before counts for the burst limit; one
// that goes on with input left from an earlier event does not.
void Winsock1_DataArrival(std::int16_t Index, std::int32_t bytesTotal);

// Holds a connection's input (its logon is being checked off the loop): the
// frame in hand finishes, the frames after it stay in the input. A hold
// belongs to the connection it was set on and lapses when the slot changes hands.
void Hold_Input(std::int16_t Index);
bool Input_Held(std::int16_t Index);
// Ends the hold and hands over what arrived meanwhile (in the connection's next turn).
void Release_Input(std::int16_t Index);

// Fresh start: no pending texts, no high count, no holds.
void Receive_Init();

// The game's side of the receive path, installed by the shell. Without them
// every message ID is unknown, text bodies are taken and dropped, and nobody
// may send faster than the burst limit.
struct ReceiveHooks {
  // The entry of a message ID, or nullptr when clients may not send it.
  const DispatchEntry* (*FindDispatch)(std::uint8_t id) = nullptr;
  // Takes the body announced by PendingText.
  FrameHandler TextBody = nullptr;
  // True when the connection may send as fast as it likes.
  bool (*BurstExempt)(std::int16_t Index) = nullptr;
};
void SetReceiveHooks(const ReceiveHooks& hooks);
