// The world builders' commands. Every keyword is also an ultra
// administrator's, whose interpreter a caller holding both flags reaches first.
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "guilds/guild_admin.h"
#include "guilds/land_gifts.h"
#include "guilds/land_lists.h"
#include "guilds/land_plot_claims.h"
#include "players/player_record.h"
#include "world/admin/land_tools.h"
#include "world/terrain/mining_reports.h"

namespace {

// The prefix of the two land-plot rows; with the Placed form the note also carries " :: by <name>
// at (x, y)", as the builders' table test shows.
constexpr std::string_view kNote = "@@ NOTE: ";

void MineCheck(std::int16_t i, const std::string&) { modWorld_Mine_Check(i); }
void GuildTownClaim(std::int16_t i, const std::string& t) { modGuild_TownClaim(i, t); }
void LevelWater(std::int16_t i, const std::string& t) { modMisc_Level_Water(i, t); }
void LandPlotClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_Claim(i, t); }
void LandPlotUnClaim(std::int16_t i, const std::string& t) { modMisc_Land_Plot_UnClaim(i, t); }

// Rows given no note form write no staff note at all: the test expects none for MINECHECK,
// GUILDTOWNCLAIM and LEVELWATER.
constexpr KeywordRow kRows[] = {
    {"MINECHECK", MineCheck},
    {"GUILDTOWNCLAIM", GuildTownClaim},
    {"LEVELWATER", LevelWater},
    {"LANDPLOTCLAIM", LandPlotClaim, NoteForm::Placed, kNote},
    {"LANDPLOTUNCLAIM", LandPlotUnClaim, NoteForm::Placed, kNote},
};

// Only the BuilderAdmin flag admits a caller here; with it cleared even "/MINECHECK" is refused.
bool Builder(std::int16_t slot) { return PlayerAt(slot).BuilderAdmin != 0; }

}  // namespace

bool modMisc_Builder_Admin_Text_Command(std::int16_t index, const std::string& text) {
  return Run_Interpreter("modMisc_Builder_Admin_Text_Command", index, text, Builder, kRows);
}
