#include "modes/mode_settings.h"

#include <algorithm>
#include <string>

#include "core/log/log.h"
#include "modes/conquest_map.h"

namespace {

// The teams: slot 0 is the neutral flag and the name of "no team", 1..4 the teams.
constexpr int kTeamSlots = 5;

void Add_Need(std::string& needs, const std::string& what) {
  if (!needs.empty()) needs += ", ";
  needs += what;
}

std::string Gap_Line(const char* mode, const std::string& needs) {
  return std::string(mode) + " is on, but world.ini lacks what it needs: " + needs;
}

// Conquest: each team's flag and name, the neutral flag and the "no team" name;
// without them the teams are blank and fall at once. The bases need a map
// larger than their layout.
std::string Conquest_Needs(const ServerSettings& s) {
  const auto flags = std::count_if(s.TeamFlags.begin(), s.TeamFlags.end(), [](std::int16_t f) { return f != 0; });
  const auto names = std::count_if(s.TeamNames.begin(), s.TeamNames.end(), [](const std::string& n) { return !n.empty(); });
  std::string needs;
  if (flags < kTeamSlots)
    Add_Need(needs, std::to_string(kTeamSlots) + " TEAMFLAG= lines (" + std::to_string(flags) + " found)");
  if (names < kTeamSlots)
    Add_Need(needs, std::to_string(kTeamSlots) + " TEAMNAME= lines (" + std::to_string(names) + " found)");
  if (s.MAPSIZE <= kConquestLayoutEdge) {
    Add_Need(needs, "MAPSIZE= of " + std::to_string(kConquestLayoutEdge + 1) + " or more (" + std::to_string(s.MAPSIZE) +
                        " read)");
  }
  return needs;
}

// Factions take land from each other only with troops: tamed monsters of a
// FACTIONTROOP= number. Without one, no parcel can ever change hands.
std::string Faction_Needs(const ServerSettings& s) {
  const bool any = std::any_of(s.FactionTroops.begin(), s.FactionTroops.end(), [](std::int16_t n) { return n != 0; });
  return any ? std::string() : std::string("a FACTIONTROOP= line (none found)");
}

}  // namespace

// The tribunal, the simulation, guild wars, deities and thralls need nothing
// from world.ini beyond their switches (TRIBUNALMODE= has a default).
std::vector<std::string> Mode_Settings_Gaps(const ServerSettings& s) {
  std::vector<std::string> lines;
  if (s.CONQUEST != 0) {
    const std::string needs = Conquest_Needs(s);
    if (!needs.empty()) lines.push_back(Gap_Line("CONQUEST", needs));
  }
  if (s.FACTIONRULES != 0) {
    const std::string needs = Faction_Needs(s);
    if (!needs.empty()) lines.push_back(Gap_Line("FACTIONRULES", needs));
  }
  return lines;
}

void modModes_Check_Settings() {
  for (const std::string& line : Mode_Settings_Gaps(Settings)) Add_Log("Warning_modWorld_Init : " + line);
}
