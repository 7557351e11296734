// Lakes: a basin filled up to a level with stream water. LakeCells marks the
// cells the current fill has visited, so that none is entered twice; it is
// cleared before each fill and never stored.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct LakeCellRecord {
  std::int16_t InUse = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
};

extern CheckedTable<LakeCellRecord> LakeCells;  // 1..10,000

// Makes LakeCells 10,000 free marks.
void modWorld_Clear_Lake();
// Marks the cell; false when it was marked before or the marks are full.
bool modWorld_Add_Lake(std::int16_t x, std::int16_t y);
// Fills every cell joined to (x, y) through edge neighbours whose measure is
// at most level to 5 x (level - measure + 1) water, removing the items lying
// there; at most 10,000 cells.
void modWorld_Lake_Fill(std::int16_t x, std::int16_t y, std::int16_t level);
