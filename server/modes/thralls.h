// The thrall bonds: a killer claims the character he recently killed, earns
// experience from him every game day, and loses him when the thrall kills
// him back or is released. The table lives in bitch.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_table.h"

struct ThrallRecord {
  std::int16_t InUse = 0;  // -1 while the slot holds a bond
  std::int32_t ThrallUUID = 0;
  std::int32_t OwnerUUID = 0;
  std::int32_t TotalXP = 0;
  std::int32_t LastXP = 0;
  // 101 reserved bytes, never read or set: written as zeros.
};

inline constexpr const char* kThrallFile = "bitch.dat";
constexpr std::size_t kThrallRecordSize = 119;
constexpr int kThrallsMinimum = 10;

// Slots 1 to the upper bound; never fewer than ten.
extern CheckedTable<ThrallRecord> Thralls;

// The upper bound followed by every bond, as bitch.dat holds them.
std::vector<std::uint8_t> Thralls_Image();

// bitch.dat as the world save writes it in its one journaled commit, so the
// bonds come back from the same moment as the characters; none until start-up
// has read the file, or when it could not be read.
std::optional<std::vector<std::uint8_t>> Thralls_Save_Image();

void modBitch_Init();
// The bonds are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modBitch_Save();
void modBitch_Add(std::int16_t index, const std::string& text);
void modBitch_Del(std::int16_t index, const std::string& text);
void modBitch_List(std::int16_t index);
void modBitch_Calc_XP();
// The owner UUID of the bond holding that thrall, with the bond's index; 0 when free.
std::int32_t modBitch_Get_Owner(std::int32_t thrallUUID, std::int32_t& bond);
// Frees the thrall that killed its owner.
void modBitch_Freedom(std::int16_t thrall, std::int16_t owner);
