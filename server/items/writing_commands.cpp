/*
 * Carries out the administrators' writing commands and the check for writing records that more
 * than one item shares. Each command finds the connection's player, picks the map item on a cell
 * and passes the new text to modItem_Set_Writing, with every body running inside Guard under its
 * own name. Read_Offsets parses the offsets and text for the remote form.
 */
#include "items/writing_commands.h"

#include <string>
#include <unordered_map>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Cell offsets and text parsed from a remote-writing line; fields the line never reaches keep 0
// and an empty string.
struct Offsets {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
  std::string text;
};

// From the 13th character: digits make the numbers, the first two commas end
// them, and what follows the second comma is the text. A comma with no digit
// before it, or a number past 16 bits, raises.
Offsets Read_Offsets(const std::string& line) {
  Offsets out;
  std::string digits;
  int commas = 0;
  for (std::size_t k = 12; k < line.size(); ++k) {
    const char c = line[k];
    if (c == ',') {
      // Only digits were kept, so a minus sign is lost: "/ITEMTEXTIXY -3,4, hi" gives dx 3, dy 4
      // and the text "hi".
      const std::int16_t n = CInt16(ParseNumber(digits));
      (commas == 0 ? out.dx : out.dy) = n;
      digits.clear();
      if (++commas == 2) {
        out.text = TrimBlanks(std::string_view(line).substr(k + 1));
        break;
      }
    } else if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  return out;
}

}  // namespace

void modItem_Set_Writing_Command(std::int16_t index, const std::string& text, std::int16_t recordWriter) {
  Guard("modItem_Set_Writing_Command", [&] {
    const PlayerRecord& p = PlayerAt(ClientAt(index).PlayerIndex);
    const std::int32_t item = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (item == 0) {
      Send_V_Text(index, "Failed: You must be on an item.", kTextOrange, 0);
      return;
    }
    const std::int32_t writing = Items.at(item).TextIndex;
    // Non-admins may only write over a record whose WriterUUID is their own; a cell whose item has
    // no writing yet is open to anyone.
    if (writing != 0 && p.Admin == 0 && ItemTexts.at(writing).WriterUUID != p.UUID) {
      Send_V_Text(index, "This item already has someone elses writing.", kTextOrange, 0);
      return;
    }
    const std::string words = Text_Rest(text, 10);
    // recordWriter picks between the player's UUID and 0, so the unsigned form leaves no writer on
    // the record.
    modItem_Set_Writing(Items.at(item), words, recordWriter != 0 ? p.UUID : 0);
    Send_V_Text(index, "Item text set.", kTextOrange, 0);
  });
}

void modItem_Set_Writing_Command_IXY(std::int16_t index, const std::string& text) {
  Guard("modItem_Set_Writing_Command_IXY", [&] {
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    const PlayerRecord& p = PlayerAt(slot);
    const Offsets at = Read_Offsets(text);
    const std::int16_t x = Add16(p.Xpos, at.dx);
    const std::int16_t y = Add16(p.Ypos, at.dy);
    // Each refusal returns without a reply: an invalid cell, land this slot may not touch, or no
    // item there.
    if (Map_Check(x, y, p.Zpos) == 0) return;
    if (modMisc_Super_Admin_Land(slot, x, y) == 0) return;
    const std::int32_t item = MapItems.at(x, y, p.Zpos);
    if (item == 0) return;
    modItem_Set_Writing(Items.at(item), at.text, 0);
  });
}

void modItem_Text_Check(std::int16_t index) {
  Guard("modItem_Text_Check", [&] {
    // First pass: how many live items point at each writing record.
    std::unordered_map<std::int32_t, int> holders;
    for (const ItemRecord& item : Items) {
      if (item.ItemID != 0 && item.TextIndex != 0) ++holders[item.TextIndex];
    }
    std::string text = "Dup items at: ";
    int total = 0;
    int dups = 0;
    // Second pass lists the cell of each item whose record is held two or more times, so a pair
    // sharing one record shows both cells and counts 2 dups.
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items.at(i);
      if (item.ItemID == 0 || item.TextIndex == 0) continue;
      ++total;
      if (holders[item.TextIndex] < 2) continue;
      ++dups;
      text += "(" + std::to_string(item.Xpos) + "," + std::to_string(item.Ypos) + "), ";
      // Once past 200 characters the list is sent and restarted, splitting it over several
      // messages.
      if (text.size() > 200) {
        Send_V_Text(index, text, kTextPink, 0);
        text.clear();
      }
    }
    if (!text.empty()) Send_V_Text(index, text, kTextPink, 0);
    Send_V_Text(index, "Item text total= " + std::to_string(total) + ", dups= " + std::to_string(dups), kTextOrange,
                0);
  });
}
