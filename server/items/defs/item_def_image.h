// The 440-byte image of an item definition, as the client reads it from
// itemdef.dat.
#pragma once

#include <cstddef>

#include "items/defs/item_defs.h"

class ByteReader;
class ByteWriter;

constexpr std::size_t kItemDefRecordSize = 440;

void WriteItemDef(ByteWriter& out, const ItemDef& def);
void ReadItemDef(ByteReader& in, ItemDef& def);
