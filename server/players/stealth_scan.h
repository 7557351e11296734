// Hiding and searching: the STEALTH roll that keeps a hidden being hidden, and
// the scan that pits a searcher against the hidden ones in his view.
#pragma once

#include <cstdint>

// True while the slot is hidden and its roll holds; false when it was not
// hidden or the hiding has just ended. divisor divides the chance (1, or 2 for
// an attacker); a slot that attacked within 4 seconds gets 2 written into it.
std::int16_t modPlayer_Stealth(std::int16_t index, std::int16_t& divisor);
// Searches the slot's view window for hidden beings and its surroundings for traps.
void modPlayer_Scan(std::int16_t index);
