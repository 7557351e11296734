// The least a handler of a message does while its subsystem is not built: it
// takes its whole message and trailer off the frame and tests the trailer, as
// every handler must. Loading the message into its class is left to the
// handler that will use its fields; the stand-in handler traces its own name.
#pragma once

#include <cstdint>

#include "base/error_guard.h"
#include "core/transport/in_frame.h"
#include "core/transport/trailer_checks.h"

// True when the message and its trailer were whole and sound.
template <class Message>
bool Stub_Handler(const char* name, std::int16_t Index, InFrame& in) {
  static const std::size_t size = static_cast<std::size_t>(Message().Size());
  return Guard<bool>(name, false, [&] { return Recv_Checked(Index, in, size); });
}
