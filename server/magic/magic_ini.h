// The reader of magic.ini: a first pass finds the number of the last SPELL=
// line, which sizes the table; a second fills the blocks line by line, key
// by key. The table is built aside, so a file that fails halfway leaves the
// running spells as they were.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "magic/magic_defs.h"

struct MagicIniRead {
  CheckedTable<SpellDef> Defs{0};
  int Last = 0;       // N: the number on the file's last SPELL= line
  std::string Line;   // the line being read when the read stopped
  std::string Error;  // the description of the failure; empty when the whole file was read
};

// Reads the text of magic.ini into a fresh table. Logs "Spell Count=" after
// the first pass and the warnings of the second as they come.
std::unique_ptr<MagicIniRead> ReadMagicIni(std::string_view text);
