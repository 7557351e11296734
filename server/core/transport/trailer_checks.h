// The tests every handler of a framed message runs on its trailer before it
// looks at anything else: the check byte, then the checksum byte. A failed
// test has closed and cleaned up the connection when it returns.
#pragma once

#include <cstdint>
#include <span>

#include "core/transport/in_frame.h"

class WireMessage;

// Reads the check byte into received and tests it against the connection's
// next receive check byte (the counter moves either way): -1 passed, 0 failed.
std::int16_t Recv_Random_Byte(std::int16_t Index, InFrame& in, std::uint8_t& received);
// Reads the checksum byte and tests it against the checksum of data and the
// check byte: -1 passed, 0 failed.
std::int16_t Recv_CheckSum(std::int16_t Index, InFrame& in, std::span<const std::uint8_t> data,
                           std::uint8_t checkByte);

// Reads size bytes of data and their trailer and tests both trailer bytes;
// true when they pass. The data stay in the frame (see InFrame::Bytes).
bool Recv_Checked(std::int16_t Index, InFrame& in, std::size_t size);

// The usual first step of a handler: reads the message's Size bytes and its
// trailer, tests both trailer bytes and, when they pass, loads the message.
bool Recv_Framed_Message(std::int16_t Index, InFrame& in, WireMessage& message);
