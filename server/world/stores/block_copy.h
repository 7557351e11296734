// Copies of large blocks of memory made by the loop with a few helper
// threads beside it: a save copies the world's layers (tens of megabytes at
// the largest maps) while the game waits, and one thread alone is held back
// by the memory's speed for one core.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct BlockCopy {
  std::span<const std::uint8_t> From;
  std::uint8_t* To = nullptr;  // at least From.size() bytes
};

// Makes every copy and returns when all are made. The calling thread copies
// too, and takes over whatever the helpers have not begun, so a busy machine
// whose helpers get no core costs no more than copying alone.
void Copy_Blocks(const std::vector<BlockCopy>& copies);
// Starts the helper threads now instead of at the first copy (the first
// save's, which the loop waits for).
void Start_Copy_Helpers();
