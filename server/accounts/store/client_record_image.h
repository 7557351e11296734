// The stored form of ClientRecord: one 1,504-byte record of client.dat,
// fields back to back in record order, little-endian, text one byte per
// character. Connection-only members (the serial, the bad-password count)
// are not part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "core/connections/client_record.h"

constexpr std::size_t kClientRecordSize = 1504;
constexpr std::size_t kClientReservedOffset = 587;

void Fields(RecordIo& io, ClientRecord& c);

std::vector<std::uint8_t> ClientRecordImage(const ClientRecord& c);
// Fills the stored fields of c from one record; an image of another length
// raises Bad record length and leaves c alone.
void ReadClientRecordImage(std::span<const std::uint8_t> image, ClientRecord& c);
