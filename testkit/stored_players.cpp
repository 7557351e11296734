/*
 * Reads and rewrites whole fixed-size records in player.dat, record i starting at byte i *
 * kPlayerRecordSize. Place_Stored_Players reads, moves and writes back the first records one at a
 * time; Give_Gold and Pack_Holds only touch a record in memory.
 */
#include "testkit/stored_players.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "players/store/player_record_image.h"

bool Read_Stored_Player(const TempFolder& folder, std::size_t i, PlayerRecord& p) {
  const std::string bytes = folder.Read("player.dat");
  const std::size_t at = i * kPlayerRecordSize;
  // False when the file is too short to hold record i whole, so p is left untouched.
  if (bytes.size() < at + kPlayerRecordSize) return false;
  ReadPlayerRecordImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, kPlayerRecordSize), p);
  return true;
}

bool Write_Stored_Player(const TempFolder& folder, std::size_t i, const PlayerRecord& p) {
  std::string bytes = folder.Read("player.dat");
  const std::size_t at = i * kPlayerRecordSize;
  if (bytes.size() < at + kPlayerRecordSize) return false;
  const std::vector<std::uint8_t> image = PlayerRecordImage(p);
  bytes.replace(at, kPlayerRecordSize, std::string(image.begin(), image.end()));
  folder.Write("player.dat", bytes);
  return true;
}

// Record i goes to cells[i] at level 0; the first failure stops the loop, and records already
// moved stay written.
bool Place_Stored_Players(const TempFolder& folder, const std::vector<std::pair<int, int>>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    PlayerRecord p;
    if (!Read_Stored_Player(folder, i, p)) return false;
    p.Xpos = static_cast<std::int16_t>(cells[i].first);
    p.Ypos = static_cast<std::int16_t>(cells[i].second);
    p.Zpos = 0;
    if (!Write_Stored_Player(folder, i, p)) return false;
  }
  return true;
}

void Give_Gold(PlayerRecord& p, std::int32_t gold) {
  constexpr std::int16_t kGoldCoin = 1;
  // Slot 50 is emptied first, so whatever it held is replaced by the coins alone.
  p.Inventory[50] = ItemRecord{};
  p.Inventory[50].ItemID = kGoldCoin;
  p.Inventory[50].Quantity = gold;
}

std::int64_t Pack_Holds(const PlayerRecord& p, std::int16_t itemID) {
  std::int64_t total = 0;
  // Sums the quantity of every inventory slot holding that id.
  for (const ItemRecord& i : p.Inventory) total += i.ItemID == itemID ? i.Quantity : 0;
  return total;
}
