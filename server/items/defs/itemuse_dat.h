// itemuse.dat: the item-use rules as the client reads them, written after
// every read of itemuse.ini. The server never reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ItemUseDef;

constexpr std::size_t kItemUseRecordSize = 453;

// The 453-byte image of one rule.
void Write_ItemUse_Record(std::vector<std::uint8_t>& out, const ItemUseDef& r);

// Rules 1 to the table's end, no header; a hidden rule is written as zero
// bytes so the client never learns it. The file is replaced whole or not at
// all; a failure is logged.
void modItemDef_Save_ItemUse();
