// The writing on items (ItemRecord.TextIndex), and the texts that item
// definitions give their items (ItemDefTexts, never stored).
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

struct ItemTextRecord {
  std::int16_t InUse = 0;
  FixedText Text{200};
  std::int32_t WriterUUID = 0;
  std::int16_t ItemID = 0;  // the definition, in ItemDefTexts only
  std::array<std::uint8_t, 49> Reserved{};

  bool operator==(const ItemTextRecord&) const = default;
};

// Records 0..upper; record 0 is never handed out.
extern CheckedTable<ItemTextRecord> ItemTexts;
extern CheckedTable<ItemTextRecord> ItemDefTexts;
