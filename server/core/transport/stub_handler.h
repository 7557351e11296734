// The least a handler of a message does while its subsystem is not built: it
// takes its whole message and trailer off the frame and tests the trailer, as
// every handler must, and leaves its name in the start-up trace. Loading the
// message into its class is left to the handler that will use its fields.
#pragma once

#include <cstdint>

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "core/transport/in_frame.h"
#include "core/transport/trailer_checks.h"

template <class Message>
void Stub_Handler(const char* name, std::int16_t Index, InFrame& in) {
  static const std::size_t size = static_cast<std::size_t>(Message().Size());
  Guard(name, [&] {
    if (Recv_Checked(Index, in, size)) Stub_Trace(name);
  });
}
