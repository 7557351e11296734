// The stored form of WorldState: 255 bytes, the fields in order with no padding.
#pragma once

#include <cstddef>

#include "world/world_state.h"

class ByteReader;
class ByteWriter;

constexpr std::size_t kWorldStateRecordSize = 255;

void WriteWorldStateRecord(ByteWriter& out, const WorldStateRecord& r);
void ReadWorldStateRecord(ByteReader& in, WorldStateRecord& r);
