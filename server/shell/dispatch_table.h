// Which message IDs a client may send, how many bytes each frame takes, and
// the handler that takes it. IDs not in the table end the connection.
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

// The entry of an ID, or nullptr when clients may not send it.
const DispatchEntry* Find_Dispatch(std::uint8_t id);
