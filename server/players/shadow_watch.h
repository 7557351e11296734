// Shadowing: a super-administrator may watch a character, getting a copy of
// every message its connection is sent.
#pragma once

#include <cstdint>

// The connection that shadows the character of connection Index, or 0. A
// watcher that can no longer be served (gone, without a character, no longer
// a super-administrator) ends the shadowing.
std::int16_t Shadow_Watcher(std::int16_t Index);
