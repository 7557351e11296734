// The builders' commands: the rows whose work exists so far.
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "guilds/land_plot_claims.h"
#include "players/player_record.h"
#include "world/admin/land_tools.h"

namespace {

void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }
void LandPlotClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_Claim(i, t); }
void LandPlotUnClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_UnClaim(i, t); }

constexpr std::string_view kNote = "@@ NOTE: ";

constexpr KeywordRow kRows[] = {
    {"LEVELWATER", LevelWater},
    {"LANDPLOTCLAIM", LandPlotClaim, NoteForm::Placed, kNote},
    {"LANDPLOTUNCLAIM", LandPlotUnClaim, NoteForm::Placed, kNote},
};

bool Builder(std::int16_t slot) { return PlayerAt(slot).BuilderAdmin != 0; }

}  // namespace

bool modMisc_Builder_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Builder_Admin_Text_Command", index, text, Builder, kRows);
}
