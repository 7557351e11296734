#pragma once

#include <cstdint>

#include "base/checked_table.h"

// Stand-in until itemuse.ini is read: the rule fields the rule lookup matches on.
struct ItemUseDef {
  std::int16_t ItemTool = 0;   // item number of the tool; -2 any
  std::int16_t ItemFocus = 0;  // item number of the target; -2 any
  std::int16_t KeyFocus = 0;
};

// Rules 0..upper; rule 0 is never one.
extern CheckedTable<ItemUseDef> ItemUseDefs;

void modItemUse_Init();
