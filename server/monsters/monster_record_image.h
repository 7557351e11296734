// The stored form of MonsterRecord: 747 bytes, fields back to back in record
// order, little-endian. The tame and wildlife files keep each monster as its
// player record followed by this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "monsters/monster_record.h"

constexpr std::size_t kMonsterRecordSize = 747;

void Fields(RecordIo& io, MonsterRecord& r);

std::vector<std::uint8_t> MonsterRecordImage(const MonsterRecord& m);
// An image of another length raises Bad record length and leaves m alone.
void ReadMonsterRecordImage(std::span<const std::uint8_t> image, MonsterRecord& m);
