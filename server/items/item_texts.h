// The writing on items (ItemRecord.TextIndex), and the texts that item
// definitions give their items (ItemDefTexts, never stored).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "items/item_record.h"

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

// The first free record from 1; a full table grows by 20 and the record ten
// below its new end is handed out. The record is not marked in use here.
std::int32_t Hand_Out_Text_Record(CheckedTable<ItemTextRecord>& table);

// Writes text (cut or blank-filled to 200 characters, without the client's
// in-band marks) on the item, in its own record when it has one already.
void modItem_Set_Writing(ItemRecord& Item, const std::string& text, std::int32_t writer);
// The same for pool item Index.
void modItem_Set_Writing(std::int32_t Index, const std::string& text, std::int32_t writer);
// "The <name> says: <definition text>", or that nothing is written on it.
std::string modItem_Disp_Writing(const ItemRecord& Item);
// The item's writing as the character of Player slot PlayerIndex reads an
// ancient script: one skill roll decides, character by character, what he
// reads and what he misreads. Empty when the item carries no writing.
std::string modItem_XLT_Writing(std::int16_t PlayerIndex, const ItemRecord& Item);
