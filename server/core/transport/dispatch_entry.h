// How the receive path takes a message ID: how many bytes its frame holds and
// which handler gets it. The table of entries belongs to the shell.
#pragma once

#include <cstdint>

#include "core/transport/in_frame.h"

using FrameHandler = void (*)(std::int16_t Index, InFrame& in);

// The longest frame a client may send: the appeal (561 bytes) with its trailer.
inline constexpr std::int32_t kLargestClientFrame = 563;

struct DispatchEntry {
  std::uint8_t id;
  std::int32_t awaited;  // the message's Size plus its two trailer bytes (the version has none)
  FrameHandler handler;
};
