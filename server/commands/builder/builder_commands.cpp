// The builders' commands: none of their work exists yet, so the table is empty.
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "players/player_record.h"

namespace {
bool Builder(std::int16_t slot) { return PlayerAt(slot).BuilderAdmin != 0; }
}  // namespace

bool modMisc_Builder_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Builder_Admin_Text_Command", index, text, Builder, {});
}
