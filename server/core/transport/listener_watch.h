// Keeps the listener open: when it has failed and closed, it is opened again
// on the same port after a short pause, and again after each failed try.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

inline constexpr std::chrono::milliseconds kListenerReopenPause{1000};

// Where the listener listens, noted once it is open.
void Listener_Remember(std::uint16_t port, const std::string& bindAddress);
// Schedules the reopening when socket 0 is not listening; nothing otherwise.
void Listener_Reopen_If_Closed();
// Fresh start: nothing remembered, no reopening pending, the usual pause.
void Listener_Watch_Init();
// Tests shorten the pause rather than wait it out.
void Listener_Set_Reopen_Pause(std::chrono::milliseconds pause);
