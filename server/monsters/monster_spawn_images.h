// The stored forms of the spawn stores kept with the world: monsterspawn.dat
// (a table image of spawn points) and monsterspawnmap.dat (the whole sector
// grid, no header, sector x fastest, then sector y, then the level).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "monsters/monster_spawns.h"

constexpr std::size_t kMonsterSpawnRecordSize = 123;
constexpr std::size_t kMonsterSpawnSectorSize = 131;

void Fields(RecordIo& io, MonsterSpawnRecord& r);
void Fields(RecordIo& io, MonsterSpawnSector& r);

std::vector<std::uint8_t> MonsterSpawns_Image();
// Replaces MonsterSpawns by the stored table.
void Read_MonsterSpawns_Image(std::span<const std::uint8_t> image);
// room: a buffer to write the image into (see ByteWriter).
std::vector<std::uint8_t> Monster_Spawn_Map_Image(std::vector<std::uint8_t>&& room = {});
// Fills the grid as sized; the image must hold every sector of it.
void Read_Monster_Spawn_Map_Image(std::span<const std::uint8_t> image);
