// The 440-byte image of an item definition, as the client reads it from
// itemdef.dat.
#pragma once

#include <cstddef>

#include "base/record_fields.h"
#include "items/defs/item_defs.h"

constexpr std::size_t kItemDefRecordSize = 440;

void Fields(RecordIo& io, ItemDef& d);
