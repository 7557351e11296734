// "MASTER2.DAT", the update list the client's updater reads. Little-endian,
// no gaps: the version (16-bit), the count (16-bit), then per entry the name's
// length (16-bit), the name's bytes, the size, the compressed size and the
// checksum (32-bit each) and the last-write time (eight 16-bit fields).
#pragma once

#include <cstdint>
#include <vector>

#include "byte_files.h"
#include "master_file_entry.h"

namespace quillbind {

// Bytes one entry takes: 30 plus its name's length.
std::size_t MasterEntrySize(const MasterFileEntry& entry);

// The whole list; throws ToolError when the count or a name is too long for
// its 16-bit length field.
Bytes EncodeMasterList(std::int16_t version, const std::vector<MasterFileEntry>& entries);

}  // namespace quillbind
