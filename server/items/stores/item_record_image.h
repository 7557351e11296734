// The stored form of an item: 139 bytes, the same in item.dat, the container
// file and inside every player.dat record.
#pragma once

#include <cstddef>

#include "base/record_fields.h"
#include "items/item_record.h"

constexpr std::size_t kItemRecordSize = 139;

void Fields(RecordIo& io, ItemRecord& r);
