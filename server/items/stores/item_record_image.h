// The stored form of an item: 139 bytes, the same in item.dat, the container
// file and inside every player.dat record.
#pragma once

#include <cstddef>

#include "items/item_record.h"

class ByteReader;
class ByteWriter;

constexpr std::size_t kItemRecordSize = 139;

void WriteItemRecord(ByteWriter& out, const ItemRecord& item);
void ReadItemRecord(ByteReader& in, ItemRecord& item);
