// tame.dat and tameplayer.dat: the owner records, and every tame as its
// player record followed by its monster record. Both files are written by
// the world save in its one journaled commit, with the map and the
// characters, so a crash never leaves tames of one moment beside characters
// of another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "npcs/monster_pair_store.h"
#include "npcs/tames.h"

inline constexpr const char* kTameFile = "tame.dat";
inline constexpr const char* kTamePlayerFile = "tameplayer.dat";
constexpr std::size_t kTameOwnerSize = 279;
constexpr std::size_t kTamePairSize = kMonsterPairSize;

void Fields(RecordIo& io, TameOwner& r);

// The owner count followed by records 1 to the upper bound of TameOwners.
std::vector<std::uint8_t> Tame_Owners_Image();
// The pair of every tame (a monster's slot, from 100, whose owner index is
// above 0); count receives the number of pairs.
std::vector<std::uint8_t> Tame_Pairs_Image(std::int32_t& count, std::vector<std::uint8_t>&& room = {});

// Reads both files into a fresh owner table, a fresh monster table and the
// Player slots from 100. A file of the wrong length is moved aside under a
// dated name and its store starts empty.
void modTame_Init();
// The tames are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modTame_Save();
