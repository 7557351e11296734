// The market: a counter per item number that purchases from NPC traders
// raise and a decay twice a game month lowers; prices follow it around the
// definition's value. The counters live in "economy.dat". Also the asking
// prices players set on what they carry, and gold paid into a pack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_table.h"

// Indexed by item number from 0; values -10000..32000.
extern CheckedTable<std::int16_t> EconomyCounters;

// The price of the item: its value moved by its counter, never below a tenth
// of the value; 0 for an item without value, or when it cannot be computed.
std::int32_t modItem_Price(std::int16_t ItemID);
// A sale of Quantity raises the item's counter, up to 32000.
void modItem_Bought(std::int16_t ItemID, std::int32_t Quantity);
// Lowers every counter but item 0's by half its TRADERMAX, down to -10000.
void modItem_Process_Economy();
void modItem_Load_Economy();
// The file the counters are stored in, and its image: the count, then every
// counter. None (with its log line) when the item numbers do not fit the
// count. The world save writes it in its commit, so the prices after a crash
// are those of the same moment as the stock and the packs.
inline constexpr char kEconomyFile[] = "economy.dat";
std::optional<std::vector<std::uint8_t>> Economy_Image();
// Every item.ini load: the table spans 0..LastItem, keeping what stays.
void modItem_Resize_Economy(int LastItem);

// The "/price" command: lists the asking prices of the pack, or sets the price
// of every stack of one item in it.
void modItem_Set_Player_Price(std::int16_t index, const std::string& text);

// Pays Amount gold into the character's pack; true when it landed in a slot.
bool modItem_Give_Gold(std::int16_t Index, std::int32_t Amount);
// Pays Amount gold into the character's pack in stacks of at most
// ITEMSTACKLIMIT, each into an empty slot while there is one (then onto a gold
// stack with room, then the ground). Answers what it could not pay: when no
// coin can be made it logs warning (the caller's own line) and stops there.
std::int32_t modItem_Pay_Gold(std::int16_t Index, std::int32_t Amount, const std::string& warning);
