// traderitem.dat: the gold and stock of NPC traders across their removal and
// across restarts. The entries live in memory once read; only the world save
// writes them, in its one commit with the map and the characters, so a crash
// never leaves goods a character sold or bought both in the trader's entry and
// in the pack, or in neither.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/trader_stock_image.h"
#include "npcs/traders.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/file_aside.h"
#include "players/player_record.h"

namespace {

constexpr const char* kTraderFile = kTraderStockFile;
constexpr int kSlots = 50;
constexpr std::int32_t kRefillQuantity = 10;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The entries of the file; none when there is none. A file that is not a
// whole number of entries cannot be told apart from a damaged one: it is moved
// aside under a dated name, so no save writes over it, and the traders start
// as if there were no file.
std::vector<TraderStockEntry> Read_Trader_File(const std::string& caller) {
  const std::string path = platform::FindFileCaseInsensitive(kTraderFile);
  if (!Exists(path)) return {};
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError());
  if (bytes.size() % kTraderStockEntrySize == 0) return Read_Trader_Stock_Image(bytes);
  std::string failure;
  const std::string aside = platform::MoveFileAside(path, &failure);
  if (aside.empty()) RaiseError(ErrorKind::Other, failure);
  Add_Log(caller + " : " + kTraderFile + " is not a whole number of entries (" + std::to_string(bytes.size()) +
          " bytes); it was moved to " + aside + " and the traders start without it");
  return {};
}

// The entries since the file was read; read on first use after a start or a
// world load. A read that fails leaves them unread, so no save writes over
// the file.
std::vector<TraderStockEntry> g_entries;
bool g_entries_read = false;

std::vector<TraderStockEntry>& Entries(const std::string& caller) {
  if (!g_entries_read) {
    g_entries = Read_Trader_File(caller);
    g_entries_read = true;
  }
  return g_entries;
}

// Every trader of one definition shares the first entry of its number.
TraderStockEntry* Entry_Of(std::vector<TraderStockEntry>& entries, std::int16_t monsterNo) {
  const auto at = std::find_if(entries.begin(), entries.end(),
                               [&](const TraderStockEntry& e) { return e.Header.MonsterNo == monsterNo; });
  return at == entries.end() ? nullptr : &*at;
}

// The trader's gold and stock into its entry, a new one at the end when its
// number has none yet; the reserved bytes of an entry stay as read.
void Store_Trader(std::vector<TraderStockEntry>& entries, std::int16_t monsterIndex) {
  const MonsterRecord& m = Monsters.at(monsterIndex);
  const PlayerRecord& p = PlayerAt(m.PlayerIndex);
  TraderStockEntry* e = Entry_Of(entries, m.MonsterNo);
  if (e == nullptr) {
    e = &entries.emplace_back();
    e->Header.MonsterNo = m.MonsterNo;
  }
  e->Header.Gold = p.TraderGold;
  e->Stock = p.Inventory;
}

// Ten fresh units of every always-stock good of the trader's groups, from
// slot 1 on, over whatever the slots held.
void Refill_Always_Stock(std::int16_t slot, const MonsterDef& d) {
  PlayerRecord& p = PlayerAt(slot);
  int counter = 1;
  for (const std::int16_t group : d.TradeGroup) {
    if (group <= 0) continue;
    for (int j = 1; j <= ItemDefs.Upper(); ++j) {
      const ItemDef& def = ItemDefs.at(j);
      if (def.Group != group || def.AlwaysStock == 0) continue;
      ItemRecord item{};
      item.ItemID = static_cast<std::int16_t>(j);
      item.Quantity = kRefillQuantity;
      item.UsesLeft = def.TotalUses > 0 ? def.TotalUses : std::int16_t{0};
      p.Inventory[counter] = item;
      if (++counter > kSlots) return;
    }
  }
  modItem_Migrate_Runes(slot);
}

}  // namespace

void modMonster_Save_Trader(std::int16_t monsterIndex) {
  Guard("modMonster_Save_Trader", [&] { Store_Trader(Entries("modMonster_Save_Trader"), monsterIndex); });
}

void modMonster_Save_All_Traders() {
  Guard("modMonster_Save_All_Traders", [] {
    std::vector<TraderStockEntry>& entries = Entries("modMonster_Save_All_Traders");
    for (int i = Monsters.Lower(); i <= Monsters.Upper(); ++i) {
      const MonsterRecord& m = Monsters.at(i);
      if (m.Active == 0 || MonsterDefOrBlank(m.MonsterNo).Type != MonsterTypeTrader) continue;
      // One trader that cannot be stored keeps only itself out of the entries.
      Guard("modMonster_Save_Trader", [&] { Store_Trader(entries, static_cast<std::int16_t>(i)); });
    }
  });
}

std::optional<std::vector<std::uint8_t>> Trader_Stock_Save_Image() {
  modMonster_Save_All_Traders();
  if (!g_entries_read || g_entries.empty()) return std::nullopt;
  return Trader_Stock_Image(g_entries);
}

void modMonster_Forget_Traders() {
  g_entries.clear();
  g_entries_read = false;
}

void modMonster_Load_Trader(std::int16_t monsterIndex) {
  Guard("modMonster_Load_Trader", [&] {
    const MonsterRecord& m = Monsters.at(monsterIndex);
    const std::int16_t slot = m.PlayerIndex;
    std::vector<TraderStockEntry>& entries = Entries("modMonster_Load_Trader");
    PlayerRecord& p = PlayerAt(slot);
    if (const TraderStockEntry* e = Entry_Of(entries, m.MonsterNo)) {
      p.Inventory = e->Stock;
      p.TraderGold = e->Header.Gold;
    } else {
      p.TraderGold = Settings.NPCTRADERSTARTGOLD;
    }
    const MonsterDef& d = MonsterDefs.at(m.MonsterNo);
    if (d.TradeAlwaysStock != 0) Refill_Always_Stock(slot, d);
  });
}
