// A text of any length arrives in two frames: a clsPktText header announcing
// n bytes, then the n text bytes with their own trailer.
#pragma once

#include <cstdint>

#include "core/transport/in_frame.h"

// Handler of message 41: the header becomes the connection's PendingText, in
// any state, so its body is taken as text even outside the world.
void Recv_V_Text(std::int16_t Index, InFrame& in);
// The body announced by PendingText: its bytes, then its trailer.
void Recv_V_Text_String(std::int16_t Index, InFrame& in);
