// The stored form of traderitem.dat: entries back to back, no header, no
// count. Each entry is a trader definition's gold and the 50 pack slots of its
// stock, keyed by monster number; the first entry of a number is the one used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "items/item_record.h"
#include "players/bounded_array.h"

struct TraderStockHeader {
  std::int16_t MonsterNo = 0;
  std::int32_t Gold = 0;
  std::array<std::uint8_t, 101> Reserved{};  // never read; a rewrite keeps what the file held
};

struct TraderStockEntry {
  TraderStockHeader Header;
  BoundedArray<ItemRecord, 1, 50> Stock;  // pack slots 1..50 in order
};

constexpr std::size_t kTraderStockHeaderSize = 107;
constexpr std::size_t kTraderStockEntrySize = 7057;

void Fields(RecordIo& io, TraderStockHeader& r);
void Fields(RecordIo& io, TraderStockEntry& r);

std::vector<std::uint8_t> Trader_Stock_Image(const std::vector<TraderStockEntry>& entries);
// Raises Bad record length when the image is not a whole number of entries.
std::vector<TraderStockEntry> Read_Trader_Stock_Image(std::span<const std::uint8_t> image);
