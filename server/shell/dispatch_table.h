// Which message IDs a client may send, how many bytes each frame takes, and
// the handler that takes it. IDs not in the table end the connection.
#pragma once

#include <cstdint>

#include "core/transport/dispatch_entry.h"

// The entry of an ID, or nullptr when clients may not send it.
const DispatchEntry* Find_Dispatch(std::uint8_t id);
