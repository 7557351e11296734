// The stored form of PlayerRecord: 14,788 bytes, fields back to back in
// record order, little-endian, text one byte per character. It is the record
// of player.dat, the one-character export file and the first half of each
// tame and wildlife record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "players/player_record.h"

constexpr std::size_t kPlayerRecordSize = 14788;

void Fields(RecordIo& io, PlayerRecord& r);

// room: a buffer to write the image into (see ByteWriter).
std::vector<std::uint8_t> PlayerRecordImage(const PlayerRecord& p, std::vector<std::uint8_t>&& room = {});
// Fills p from one stored record (AdminMarks, which is never stored, becomes
// 0). An image of another length raises Bad record length and leaves p alone.
void ReadPlayerRecordImage(std::span<const std::uint8_t> image, PlayerRecord& p);
