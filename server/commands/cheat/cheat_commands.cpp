// The ultra administrators' self-boost commands: none of their work exists
// yet, so the table is empty.
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "players/player_record.h"

namespace {
bool Ultra(std::int16_t slot) { return PlayerAt(slot).UltraAdmin != 0; }
}  // namespace

bool modMisc_Cheat_Text_Commands(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Cheat_Text_Commands", index, text, Ultra, {});
}
