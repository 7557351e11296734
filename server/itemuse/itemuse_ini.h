// The reader of itemuse.ini: a counting pass sizes the table, a second pass
// fills the rules line by line, key by key. Everything is built aside, so a
// file that stops halfway leaves the running rules untouched.
#pragma once

#include <string>
#include <string_view>

#include "base/checked_table.h"
#include "itemuse/itemuse_defs.h"

struct ItemUseIniRead {
  CheckedTable<ItemUseDef> Defs{0};
  int Count = 0;      // the ITEMUSE blocks the counting pass found
  int Current = 0;    // the rule being read when the read stopped
  std::string Line;   // the line being read then; empty before the second pass
  std::string Error;  // the description of the failure; empty when the whole file was read
};

// Reads the text of itemuse.ini: bounds 0 to the blocks + 10, rule n from the
// n-th block. Logs "ItemUse Count=" once the table is sized, and the warnings
// of the name look-ups.
ItemUseIniRead ReadItemUseIni(std::string_view text);

// The frame of the line that tells why a read stopped.
std::string ItemUseIniErrorLine(const ItemUseIniRead& read);
