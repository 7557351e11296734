// The console's Fix Items: brings the item pool and the grid of map items
// into agreement and gives damaged item records sane values. The world save
// runs it first unless SKIPITEMFIX is set.
#pragma once

#include <cstdint>

// The whole pass, logged "Warning: ..." for each record or cell it repairs or
// removes and ending with "Fixed items": records with a negative ItemID go;
// a weapon without durability gets its definition's, a quantity below 1
// becomes 1 and a quality below 1 becomes 100; a record whose cell does not
// hold it moves to the first cell that does (FixItems2) or goes; then every
// cell that names a free record, or one lying elsewhere, is emptied. A record
// whose ItemID has no definition is logged and left alone.
void cmdFixItems_Click();
// The same, for the world save.
void FixItems();
// The place search for the record at index, whose own cell does not hold it:
// the first cell in scan order (x, then y, then level 0 before 1) that holds
// the index becomes its place, or the record is removed when none does.
void FixItems2(std::int32_t& index);
