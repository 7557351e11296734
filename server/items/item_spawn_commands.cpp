// The administrators' commands on item spawn points: set one on the cell they
// stand on, show or delete the one there, list them all.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "monsters/treasure.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// At most nine fields are read; in "12 3 1 2 3 4 70000 5 9 77" the tenth, 77, is dropped.
constexpr int kFields = 9;
constexpr std::size_t kSendAbove = 200;

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// A float as the game writes it: whole values without a decimal point.
std::string Float_Text(float value) {
  // Example: 30.0 prints "30" and 2.5 prints "2.5". A value with a fraction, or of 1e15 or more,
  // takes %.7g, which keeps at most seven significant digits.
  const double v = value;
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

std::string Cell_Text(int x, int y, int z) {
  return std::string("(")
      .append(std::to_string(x))
      .append(", ")
      .append(std::to_string(y))
      .append(", ")
      .append(std::to_string(z))
      .append(") ");
}

// The arguments as blank-separated fields: digits and the treasure mark are
// kept, every other character is dropped, so no sign or decimal point gets
// through. Each blank closes a field, empty ones included.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::string current;
  // The appended blank closes the last field. Example: "12  30" gives "12", "" and "30"; "-5"
  // gives "5"; "2.5" gives "25".
  for (const char c : Text_Rest(text, 11) + " ") {
    if (c == ' ') {
      fields.push_back(current);
      current.clear();
    } else if ((c >= '0' && c <= '9') || c == 'T' || c == 't') {
      current += c;
    }
  }
  if (fields.size() > kFields) fields.resize(kFields);
  return fields;
}

// A field not given keeps its default here: quantity 1, everything else 0 and not treasure.
struct SpawnArguments {
  std::int16_t id = 0;
  bool treasure = false;
  float timeout = 0;
  std::int16_t data[4] = {};
  std::int32_t data5 = 0;
  std::int16_t usesLeft = 0;
  std::int32_t quantity = 1;
};

// A field that holds no number (empty, or a stray treasure mark) raises Type
// mismatch, and one out of its width Overflow: the command then ends on its
// error line.
SpawnArguments Read_Arguments(const std::string& text) {
  std::vector<std::string> f = Fields(text);
  SpawnArguments a;
  // The mark counts only as the first character of the first field: "t7" gives treasure group 7.
  if (!f.empty() && (f[0].starts_with('T') || f[0].starts_with('t'))) {
    a.treasure = true;
    f[0].erase(0, 1);
  }
  const auto given = [&](std::size_t i) { return i < f.size(); };
  // The fields are taken in order as id, timeout, data1..data4, data5, uses left and quantity,
  // each converted to the width of its member, so 40000 fails as a data field but passes as data5
  // or quantity.
  if (given(0)) a.id = CInt16(ParseNumber(f[0]));
  if (given(1)) a.timeout = CSingle(ParseNumber(f[1]));
  for (std::size_t d = 0; d < 4; ++d) {
    if (given(2 + d)) a.data[d] = CInt16(ParseNumber(f[2 + d]));
  }
  if (given(6)) a.data5 = CInt32(ParseNumber(f[6]));
  if (given(7)) a.usesLeft = CInt16(ParseNumber(f[7]));
  if (given(8)) a.quantity = CInt32(ParseNumber(f[8]));
  return a;
}

std::string Spawn_Name(const ItemSpawnRecord& s) {
  // A treasure spawn is named by its group, and a plain one by its item definition.
  if (s.IsTreasure != 0) return TreasureGroups.at(s.ItemID).Name;
  return ItemDefs.at(s.ItemID).Name.Trimmed();
}

std::string Spawn_Text(const ItemSpawnRecord& s) {
  return std::string("ItemSpawn: ")
      .append(Spawn_Name(s))
      .append(" (")
      .append(std::to_string(s.ItemID))
      .append(")")
      .append(", timeout=")
      .append(Float_Text(s.Timeout))
      .append(", nextspawn=")
      .append(Float_Text(s.NextSpawn))
      .append(", owner=")
      .append(s.Owner.Trimmed())
      .append(", data1=")
      .append(std::to_string(s.Data1))
      .append(", data2=")
      .append(std::to_string(s.Data2))
      .append(", data3=")
      .append(std::to_string(s.Data3))
      .append(", data4=")
      .append(std::to_string(s.Data4))
      .append(", data5=")
      .append(std::to_string(s.Data5));
}

// Walks every record from 0, not just the caller's cell, sending a piece whenever the text passes
// 200 characters. An empty table gets the same line as a single cell with no spawn, and no Total.
// Cell_Text's trailing blank puts two blanks before "Total=".
void List_All(std::int16_t index) {
  std::string text;
  int count = 0;
  for (int k = 0; k <= ItemSpawns.Upper(); ++k) {
    const ItemSpawnRecord& s = ItemSpawns.at(k);
    if (s.ItemID == 0) continue;
    text.append(Cell_Text(s.Xpos, s.Ypos, s.Zpos));
    ++count;
    if (text.size() > kSendAbove) {
      Reply(index, text);
      text.clear();
    }
  }
  if (count == 0) {
    Reply(index, "No item spawns defined for this spot");
    return;
  }
  Reply(index, text.append(" Total=").append(std::to_string(count)));
}

}  // namespace

void modItem_Add_Item_Spawn_Command(std::int16_t index, const std::string& text) {
  Guard("modItem_Add_Item_Spawn_Command", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    // The cell is checked before the arguments are read, so even a line with bad arguments gets
    // this answer on an occupied cell.
    if (MapItems.at(p.Xpos, p.Ypos, p.Zpos) != 0) {
      Reply(index, "Item already there!");
      return;
    }
    const SpawnArguments a = Read_Arguments(text);
    // A treasure id must name a group in use, and a plain id a defined item.
    if (a.treasure) {
      if (TreasureGroups.at(a.id).InUse == 0) {
        Reply(index, "Treasure ID not found");
        return;
      }
    } else if (ItemDefs.at(a.id).Defined == 0) {
      Reply(index, "Item ID not found");
      return;
    }
    // Checked here so the caller is told the reason; modItem_Add_Item_Spawn checks again and logs
    // its own refusal.
    const std::string refusal = Item_Spawn_Refusal(p.Xpos, p.Ypos, p.Zpos, a.treasure, a.quantity);
    if (!refusal.empty()) {
      Reply(index, std::string("Item spawn refused: ").append(refusal));
      return;
    }
    // placeNow is true, so a plain spawn lays its first item at once. The caller's trimmed name
    // becomes the owner.
    const std::int32_t k = modItem_Add_Item_Spawn(a.id, p.Xpos, p.Ypos, p.Zpos, a.timeout, a.data[0], a.data[1],
                                                  a.data[2], a.data[3], a.data5, p.Name.Trimmed(), a.usesLeft,
                                                  a.treasure, a.quantity, true);
    // An error inside modItem_Add_Item_Spawn's guard also returns ItemSpawnRefused, so that case
    // gets no "set" line either.
    if (k != ItemSpawnRefused) Reply(index, "Item spawn set");
  });
}

void modItem_Disp_Item_Spawn(std::int16_t index, std::int16_t del, std::int16_t all) {
  GuardWith([](const std::string& d) { return "Error_modItem_Disp_Item_Spawn : err=" + d; },
            [&] {
              // The usage line is sent first on every call, including delete and list.
              Reply(index,
                    "Usage: /itemspawn <itemid> <timeout> <data1> <data2> <data3> <data4> <data5> <usesleft> "
                    "<quantity>");
              if (all != 0) {
                List_All(index);
                return;
              }
              const PlayerRecord& p = PlayerAt(Command_Slot(index));
              // Only the lowest-index record on the caller's cell is shown or deleted; any later
              // records on the same cell stay.
              for (int k = 0; k <= ItemSpawns.Upper(); ++k) {
                ItemSpawnRecord& s = ItemSpawns.at(k);
                if (s.ItemID == 0 || s.Xpos != p.Xpos || s.Ypos != p.Ypos || s.Zpos != p.Zpos) continue;
                // The text is built before the reset, so a deleted record is still shown with its
                // old values.
                std::string shown = Spawn_Text(s);
                if (del != 0) {
                  // Resetting the whole record to defaults sets ItemID to 0, which frees the
                  // record for the next add.
                  s = ItemSpawnRecord{};
                  shown.append(", DELETED!");
                }
                Reply(index, shown);
                return;
              }
              Reply(index, "No item spawns defined for this spot");
            });
}
