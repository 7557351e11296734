// NPC traders' gold and stock: traderitem.dat, the always-stock refill, and
// the daily shedding of old stock by full traders; the daily inn upkeep.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr char kTraderStockFile[] = "traderitem.dat";

// Stores every live trader (NPC, bought trader or mule) in the entries the
// world save writes.
void modMonster_Save_All_Traders();
// traderitem.dat as the world save writes it, every live trader stored first;
// none while there is nothing to write or the file could not be read.
std::optional<std::vector<std::uint8_t>> Trader_Stock_Save_Image();
// Drops the entries in memory: the next use reads the file again. For a
// world load, which goes back to the last save.
void modMonster_Forget_Traders();
// Once a game day: a trader holding more than 45 goods ages them and sheds
// those past NPCTRADERITEMTTL days, paid for them while its purse is low.
void modMonster_Process_Traders();
// Once a game day, after the traders: rented inn rooms count a day down and
// rooms whose days ran out end; new doors get a code. Kept with the inns.
void modMonster_Process_Inn();
// The trader's gold and stock from its definition's entry (start gold when it
// has none), then the always-stock refill.
void modMonster_Load_Trader(std::int16_t monsterIndex);
// The trader's gold and stock into its definition's entry, written by the
// next world save.
void modMonster_Save_Trader(std::int16_t monsterIndex);
