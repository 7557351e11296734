/*
 * Checks Mode_Settings_Gaps case by case. Every case starts from a complete conquest setup,
 * applies one change, and compares the exact warning lines returned; an empty list means no
 * warning.
 */
#include "modes/mode_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Conquest with its five flags and names on a map that holds its layout.
ServerSettings Whole_Conquest() {
  // Five flags and five names fill the neutral slot and the four teams. The map size 176 is the
  // smallest the small-map case shows to be accepted.
  ServerSettings s;
  s.MAPSIZE = 176;
  s.CONQUEST = -1;
  s.TeamFlags = {78, 79, 89, 174, 109};
  s.TeamNames = {"NOBODY", "RED", "BLUE", "GREEN", "GOLD"};
  return s;
}

struct GapCase {
  const char* name;
  std::function<void(ServerSettings&)> change;  // applied to a whole conquest setup
  std::vector<std::string> lines;
};

TEST(ModeSettingsGaps, NameWhatEachModeThatIsOnLacks) {
  const GapCase cases[] = {
      {"everything there", [](ServerSettings&) {}, {}},
      {"a short team list and a small map",
       [](ServerSettings& s) {
         // Zeroing two flags leaves 3 found and clearing one name leaves 4 found. MAPSIZE 175 is
         // one below the 176 needed.
         s.TeamFlags[3] = s.TeamFlags[4] = 0;
         s.TeamNames[4].clear();
         s.MAPSIZE = 175;
       },
       {"CONQUEST is on, but world.ini lacks what it needs: 5 TEAMFLAG= lines (3 found), 5 TEAMNAME= lines (4 found), "
        "MAPSIZE= of 176 or more (175 read)"}},
      {"conquest off", [](ServerSettings& s) { s = ServerSettings{}; }, {}},
      {"factions without troops",
       [](ServerSettings& s) {
         s.FACTIONRULES = -1;
         s.FactionTroops.assign(11, 0);
       },
       {"FACTIONRULES is on, but world.ini lacks what it needs: a FACTIONTROOP= line (none found)"}},
      {"factions with a troop in a later slot",
       [](ServerSettings& s) {
         s.FACTIONRULES = -1;
         s.FactionTroops.assign(11, 0);
         // One nonzero troop anywhere in the list is enough.
         s.FactionTroops[6] = 3;
       },
       {}},
      {"modes that need nothing more",
       [](ServerSettings& s) {
         // Default settings switch conquest off, and the modes switched on here need nothing more.
         s = ServerSettings{};
         s.TRIBUNALRULES = s.SIMRULES = s.GUILDWAR = s.DEITYRULES = s.BITCH = -1;
       },
       {}},
  };
  for (const GapCase& c : cases) {
    ServerSettings s = Whole_Conquest();
    c.change(s);
    EXPECT_EQ(Mode_Settings_Gaps(s), c.lines) << c.name;
  }
}

}  // namespace
