// The life of a conquest round: the round state, the board every conquest
// pass walks, the work of each game minute, the elimination of a team and
// the end of a round.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "players/bounded_array.h"

// Entry t is -1 once team t (1..4) is out of the round; entry 0 is never set.
extern BoundedArray<std::int16_t, 0, 4> ConquestTeamEliminated;
// -1 from the end of a round until the next one is set up: the minute's work rests.
extern std::int16_t Conquest_Game_Over;

// The flag places: every x and y of this list, x the outer loop.
inline constexpr std::array<std::int16_t, 3> kConquestPlaces = {30, 100, 170};
struct ConquestCell {
  std::int16_t x, y;
};
// The corner of each team's base room and warp spots (level 1), by team 1..4.
inline constexpr std::array<ConquestCell, 5> kConquestCorners = {{{0, 0}, {30, 30}, {170, 30}, {170, 170}, {30, 170}}};
// The four 11 by 11 base squares on level 1, in the order the upkeep walks them.
inline constexpr std::array<ConquestCell, 4> kConquestBases = {{{25, 25}, {165, 25}, {25, 165}, {165, 165}}};

// TeamNames(team); raises Subscript out of range outside 0..4.
const std::string& Conquest_Team_Name(int team);
// TeamFlags(team); raises Subscript out of range outside 0..4.
std::int16_t Conquest_Team_Flag(int team);
// The pool index of the item lying on (x, y, level), 0 for none or a cell off the grids.
std::int32_t Conquest_Item_At(int x, int y, int level);

// The work of one game minute while a round is in play.
void modConquest_Process();
// True when the team is out of the round (announced once, when it falls).
bool modConquest_Team_Check(std::int16_t team);
// Ends the round in favour of the team, and queues the next round.
void modConquest_End_Game(std::int16_t winner);
