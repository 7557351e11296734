/*
 * Keeps players' writing on items in ItemTexts and the texts of item definitions in ItemDefTexts;
 * Hand_Out_Text_Record finds and grows records in both. modItem_Set_Writing stores a player's
 * text. modItem_Disp_Writing shows only the definition's text. modItem_XLT_Writing reads the
 * item's own text through a skill roll.
 */
#include "items/item_texts.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/chat/chat_guards.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"

CheckedTable<ItemTextRecord> ItemTexts(0);
CheckedTable<ItemTextRecord> ItemDefTexts(0);

// With records 1..50 all in use, the table grows to 70 and 60 is returned. The next call searches
// from 1 and finds 51.
std::int32_t Hand_Out_Text_Record(CheckedTable<ItemTextRecord>& table) {
  for (int i = 1; i <= table.Upper(); ++i) {
    if (table.at(i).InUse == 0) return i;
  }
  table.Grow(20);
  return table.Upper() - 10;
}

void modItem_Set_Writing(ItemRecord& Item, const std::string& text, std::int32_t writer) {
  Guard("modItem_Set_Writing", [&] {
    // An item with a record is written over in place, so every item sharing that record sees the
    // new text.
    const std::int32_t index = Item.TextIndex != 0 ? Item.TextIndex : Hand_Out_Text_Record(ItemTexts);
    ItemTextRecord& r = ItemTexts.at(index);
    // Marking the record here keeps the next hand-out from returning it again.
    r.InUse = -1;
    // Other clients show this text; a player must not steer their windows with it.
    r.Text.Assign(Strip_Control_Marks(text));
    r.WriterUUID = writer;
    Item.TextIndex = index;
  });
}

void modItem_Set_Writing(std::int32_t Index, const std::string& text, std::int32_t writer) {
  Guard("modItem_Set_Writing", [&] { modItem_Set_Writing(Items.at(Index), text, writer); });
}

std::string modItem_Disp_Writing(const ItemRecord& Item) {
  return Guard<std::string>("modItem_Disp_Writing", "", [&] {
    const std::string name = ItemDefs.at(Item.ItemID).Name.Trimmed();
    // The first in-use record for the item's definition wins, with its blank fill kept.
    for (int i = 1; i <= ItemDefTexts.Upper(); ++i) {
      const ItemTextRecord& r = ItemDefTexts.at(i);
      if (r.ItemID == Item.ItemID && r.InUse != 0) return "The " + name + " says: " + r.Text.Raw();
    }
    return "The " + name + " has nothing written on it";
  });
}

std::string modItem_XLT_Writing(std::int16_t PlayerIndex, const ItemRecord& Item) {
  return Guard<std::string>("modItem_XLT_Writing", "", [&]() -> std::string {
    if (Item.TextIndex == 0) return "";
    const std::string text = ItemTexts.at(Item.TextIndex).Text.Raw();
    const std::int16_t difficulty = Item.Data1;
    // One roll serves the whole text. A character is read when its code plus Data1 is below the
    // roll: at difficulty 0 and roll 98, 'A' (65) is read and 'b' (98) is not.
    const std::int16_t roll = modPlayer_Skill_Roll(PlayerIndex, SkillReadAncient);
    std::string read;
    for (const char c : text) {
      const int code = static_cast<unsigned char>(c);
      if (code + difficulty < roll) {
        read += c;
        if (difficulty > 0) modPlayer_Raise_Skill_Exp(PlayerIndex, SkillReadAncient, difficulty, -1);
      } else {
        read += static_cast<char>(CByte(platform::Rnd() * 100 + 32));
        // A misread earns a tenth of the difficulty instead of all of it.
        if (difficulty > 0) modPlayer_Raise_Skill_Exp(PlayerIndex, SkillReadAncient, CInt16(difficulty * 0.1), -1);
      }
    }
    // Misread characters are drawn at random and may happen to form a mark.
    return Strip_Control_Marks(read);
  });
}
