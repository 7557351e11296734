// The stored form of WorldState: 255 bytes, the fields in order with no padding.
#pragma once

#include <cstddef>

#include "base/record_fields.h"
#include "world/world_state.h"

constexpr std::size_t kWorldStateRecordSize = 255;

void Fields(RecordIo& io, WorldStateRecord& r);
