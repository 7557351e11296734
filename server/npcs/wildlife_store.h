// simmonster.dat: under SIMRULES the whole live monster population, each
// monster as its player record followed by its monster record (the tame
// store's pair layout). The file is written by the world save in its one
// journaled commit, so the population comes back from the same moment as the
// map and the characters.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr const char* kSimMonsterFile = "simmonster.dat";

// The pair of every monster's slot in use from 100 up, in slot order; count
// receives the number of pairs.
std::vector<std::uint8_t> Sim_Pairs_Image(std::int32_t& count, std::vector<std::uint8_t>&& room = {});
