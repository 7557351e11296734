/*
 * Holds the conquest shop and its TEAMBUY command. modConquest_Init expands each kShop row into
 * ConquestBuyList, with shop number n at entry n - 1. modConquest_Buy either lists the entries the
 * player has not bought, or buys one by number: it charges ConquestSpendable and sets
 * KnownSpells[n] to 1. That mark is what modConquest_Reset_Player_Items reads when it gives bought
 * items back.
 */
#include "modes/conquest_shop.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "modes/conquest_commands.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

BoundedArray<ConquestBuyItem, 0, 299> ConquestBuyList{};

namespace {

struct ShopRow {
  std::int16_t first, last;  // the shop numbers that sell it, each a purchase of its own
  std::int16_t item;
  std::int32_t quantity, cost;
};

// For example, {11, 14, 634, 5, 50} makes shop numbers 11..14 each sell 5 of item 634 for 50
// points. Numbers outside every row, such as 20..29, stay unused and answer "no item".
constexpr ShopRow kShop[] = {
    {1, 1, 203, 5, 50},     {2, 2, 204, 1, 50},     {3, 3, 205, 1, 10},     {4, 4, 206, 1, 50},
    {5, 5, 209, 2, 20},     {6, 6, 212, 1, 50},     {7, 7, 213, 4, 40},     {8, 8, 217, 1, 50},
    {9, 9, 218, 1, 50},     {10, 10, 219, 1, 50},   {11, 14, 634, 5, 50},   {15, 18, 635, 5, 50},
    {19, 19, 217, 1, 50},   {30, 30, 700, 1, 100},  {31, 31, 701, 1, 100},  {32, 32, 702, 1, 100},
    {33, 33, 703, 1, 250},  {34, 34, 704, 1, 250},  {35, 35, 705, 1, 250},  {50, 51, 301, 100, 50},
    {52, 52, 300, 1, 50},   {53, 53, 302, 1, 100},  {54, 55, 303, 1, 200},  {60, 61, 306, 100, 50},
    {62, 62, 450, 1, 250},  {63, 63, 383, 1, 250},  {64, 64, 384, 10, 50},  {70, 70, 329, 1, 100},
    {71, 71, 330, 1, 100},  {80, 81, 318, 25, 50},  {82, 82, 317, 1, 150},  {83, 83, 319, 1, 250},
    {90, 91, 380, 100, 100}, {92, 92, 379, 1, 500}, {100, 100, 309, 5, 100}, {101, 101, 320, 5, 100},
    {102, 102, 331, 4, 200}, {103, 103, 332, 4, 50}, {104, 106, 385, 4, 100}, {110, 110, 313, 1, 100},
    {111, 112, 314, 5, 100},
};

constexpr std::size_t kCommandLength = 8;  // the mark and TEAMBUY
constexpr std::size_t kNumberAt = 9;       // after the keyword and one blank

std::string Item_Name(std::int16_t d) { return ItemDefs.at(d).Name.Trimmed(); }

// Unlike the reset, any nonzero mark hides an entry here, not just 1.
void Send_List(std::int16_t index, const PlayerRecord& p) {
  Send_V_Text(index, "Buyable items (number, cost, name, quantity):\r\n", kTextBlack, 0);
  for (int n = 1; n <= ConquestBuyList.Upper; ++n) {
    const ConquestBuyItem& e = ConquestBuyList[n - 1];
    if (p.KnownSpells.at(n) != 0 || e.InUse == 0) continue;
    // An entry whose item the content lacks is logged and left out; the list goes on.
    Guard("modConquest_Buy", [&] {
      Send_V_Text(index,
                  std::to_string(n) + " : " + std::to_string(e.Cost) + " : " + Item_Name(e.ItemDefID) + " : " +
                      std::to_string(e.Quantity),
                  kTextBlack, 0);
    });
  }
}

}  // namespace

void modConquest_Init() {
  Guard("modConquest_Init", [] {
    // All entries are blanked first, so gaps between rows stay unused.
    for (ConquestBuyItem& e : ConquestBuyList) e = ConquestBuyItem{};
    for (const ShopRow& r : kShop) {
      for (int n = r.first; n <= r.last; ++n) ConquestBuyList.at(n - 1) = {-1, r.item, r.quantity, r.cost};
    }
  });
}

void modConquest_Buy(std::int16_t index, const std::string& text) {
  Guard("modConquest_Buy", [&] {
    PlayerRecord& p = PlayerAt(Command_Slot(index));
    // Text of exactly eight characters is the bare command and lists the shop.
    if (text.size() == kCommandLength) {
      Send_List(index, p);
      return;
    }
    // Text of length nine or less gives an empty number.
    const std::string number = text.size() > kNumberAt ? text.substr(kNumberAt) : std::string();
    if (!IsNumeric(number)) return;
    const std::int16_t n = CInt16(ParseNumber(number));
    // Numbers outside 1..Upper are ignored without any reply.
    if (n <= 0 || n > ConquestBuyList.Upper) return;
    const ConquestBuyItem& e = ConquestBuyList[n - 1];
    if (e.InUse == 0) {
      Send_V_Text(index, "There is no item for that ID.", kTextOrange, 0);
      return;
    }
    // Points are checked before ownership, so a player short of points hears that even for an item
    // he already owns.
    if (p.ConquestSpendable < e.Cost) {
      Send_V_Text(index, "You need more points to buy that item.", kTextOrange, 0);
      return;
    }
    if (p.KnownSpells.at(n) == 1) {
      Send_V_Text(index, "You already have that item.", kTextOrange, 0);
      return;
    }
    // The name is read before charging, so a missing definition aborts inside Guard with points
    // and mark unchanged.
    const std::string name = Item_Name(e.ItemDefID);
    p.ConquestSpendable -= e.Cost;
    p.KnownSpells.at(n) = 1;
    Send_V_Text(index, "You purchased " + name + ". It will be available at next resurrection.", kTextOrange, 0);
  });
}
