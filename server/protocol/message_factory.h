// Makes a fresh message object from its ID, for code that meets messages by ID
// rather than by type (the fuzzer, table-driven tests, diagnostic dumps).
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/wire_message.h"

// A fresh object of the type of an ID, or nullptr for an ID of no type.
std::unique_ptr<WireMessage> MakeMessage(std::uint8_t id);
