/*
 * Converts traderitem.dat entries to bytes and back. The Fields overloads give each field in
 * stored order, header first and then the 50 stock records, so one description serves both
 * WriteRecord and ReadRecord.
 */
#include "npcs/trader_stock_image.h"

#include "items/stores/item_record_image.h"

void Fields(RecordIo& io, TraderStockHeader& r) {
  io(r.MonsterNo);
  io(r.Gold);
  io(r.Reserved);
}

void Fields(RecordIo& io, TraderStockEntry& r) {
  Fields(io, r.Header);
  for (ItemRecord& item : r.Stock) Fields(io, item);
}

std::vector<std::uint8_t> Trader_Stock_Image(const std::vector<TraderStockEntry>& entries) {
  ByteWriter out(entries.size() * kTraderStockEntrySize);
  for (const TraderStockEntry& e : entries) WriteRecord(out, e);
  return out.Take();
}

std::vector<TraderStockEntry> Read_Trader_Stock_Image(std::span<const std::uint8_t> image) {
  // Checked before any entry is built; an empty image yields no entries.
  if (image.size() % kTraderStockEntrySize != 0) RaiseError(ErrorKind::BadRecordLength);
  std::vector<TraderStockEntry> entries(image.size() / kTraderStockEntrySize);
  ByteReader in(image);
  for (TraderStockEntry& e : entries) ReadRecord(in, e);
  return entries;
}
