// What the trade window and the trades share: who the player is to the
// trader, the prices of one unit as the window shows them, and the messages
// that carry the window's head and its lines. Goods are named by a carry
// index: 1..50 a pack slot, 51..150 the rune of number index - 50.
#pragma once

#include <cstdint>

#include "items/item_record.h"
#include "protocol/messages/trade_messages.h"

struct PlayerRecord;
struct MonsterDef;
struct ItemDef;

inline constexpr int kTradeSlots = 50;
inline constexpr int kFirstRuneCarry = 51;
inline constexpr int kLastRuneCarry = 150;
inline constexpr int kTraderRuneMax = 200;  // a trader holds as many of a rune as a player

// ItemType of a window line: the trader's list (0 a good, 1 gone, 2 changed)
// and the player's (10, 11, 12 the same).
inline constexpr int kTraderGood = 0;
inline constexpr int kTraderGone = 1;
inline constexpr int kTraderChanged = 2;
inline constexpr int kPlayerGood = 10;
inline constexpr int kPlayerGone = 11;
inline constexpr int kPlayerChanged = 12;

// The trader was bought by this player (NPC traders belong to nobody).
bool Owns_Trader(const PlayerRecord& player, const PlayerRecord& trader);
// A trade-group slot of the trader names the good's group, or every group.
bool Trades_Group(const MonsterDef& trader, const ItemDef& good);
// The item number of rune r (1..100); 0 when no rune has that number.
std::int16_t Rune_Item(int r);
// Half the economy price, as traders pay and the player's list shows.
std::int32_t Half_Price(std::int16_t itemID);
// Writes the skill fields of the line from the item (0 without a bonus) and
// answers what the bonus adds to a unit's value. The item's bonus data may be
// repaired in place first.
std::int32_t Skill_Bonus(ItemRecord& item, clsPktTraderItem& line);
// An item's line without its value: the type, the carry index, the item, its
// wear, the whole stack and its condition.
void Item_Line(clsPktTraderItem& line, int itemType, int carryIndex, ItemRecord& item);
// The line with no good on it: everything but ItemType and CarryIndex 0.
void Blank_Line(clsPktTraderItem& line, int itemType, int carryIndex);
// A rune line: no wear, no skill, full quality.
void Rune_Line(clsPktTraderItem& line, int itemType, int carryIndex, std::int16_t itemID, std::int32_t qty,
               std::int32_t value);

void Send_Line(std::int16_t connection, clsPktTraderItem& line);
// The window's head: the trader's and the player's names and the player's gold.
void Send_Trade_Info(std::int16_t player, std::int16_t trader);

// The trader a character opened his window with: besides the slot kept in
// PlayerRecord.NPCTrading, the monster record and number that stood in it.
void Remember_Trade_Partner(std::int16_t player, std::int16_t trader);
// True while the slot still holds that monster and it is a trader.
bool Trade_Partner_Holds(std::int16_t player, std::int16_t trader);
