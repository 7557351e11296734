// The builders' commands: the rows whose work exists so far.
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "players/player_record.h"
#include "world/admin/land_tools.h"

namespace {

void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }

constexpr KeywordRow kRows[] = {
    {"LEVELWATER", LevelWater},
};

bool Builder(std::int16_t slot) { return PlayerAt(slot).BuilderAdmin != 0; }

}  // namespace

bool modMisc_Builder_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Builder_Admin_Text_Command", index, text, Builder, kRows);
}
