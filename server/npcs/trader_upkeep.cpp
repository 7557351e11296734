#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "npcs/traders.h"
#include "players/player_record.h"

namespace {

constexpr int kFirstMonsterSlot = 100;
constexpr int kSlots = 50;
constexpr int kCrowdedStock = 45;  // a trader ages its stock only when it holds more
constexpr std::int16_t kShedCounterDrop = 10;
constexpr std::int16_t kLowestCounter = -10000;
constexpr std::int64_t kShedPriceFactor = 10;

// Never-worn always-stock goods are refilled at every load: they never age.
bool Ages(const ItemRecord& item) {
  const ItemDef& d = ItemDefs.at(item.ItemID);
  return d.AlwaysStock == 0 || item.Data1 > 0 || item.WeaponWear > 0 || item.ArmorWear > 0;
}

void Shed(PlayerRecord& p, ItemRecord& item) {
  std::int16_t& counter = EconomyCounters.at(item.ItemID);
  counter = static_cast<std::int16_t>(std::max<std::int32_t>(counter - kShedCounterDrop, kLowestCounter));
  // Only a poor trader that no guild owns is paid; the sum is held at the
  // purse's limit instead of failing the day for every later trader.
  if (p.TraderGold < Settings.NPCTRADERSTARTGOLD && p.GuildID == 0) {
    const std::int64_t paid = std::int64_t{item.Quantity} * modItem_Price(item.ItemID) * kShedPriceFactor;
    p.TraderGold = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{p.TraderGold} + paid,
                                                                      std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max()));
  }
  item = BlankItem;
}

void Process_Trader(PlayerRecord& p) {
  const int held = static_cast<int>(
      std::count_if(p.Inventory.begin(), p.Inventory.end(), [](const ItemRecord& i) { return i.ItemID > 0; }));
  if (held <= kCrowdedStock) return;
  for (int s = 1; s <= kSlots; ++s) {
    ItemRecord& item = p.Inventory[s];
    if (item.ItemID <= 0 || !Ages(item)) continue;
    item.Data8 = Add32(item.Data8, 1);
    if (item.Data8 > Settings.NPCTRADERITEMTTL) Shed(p, item);
  }
}

}  // namespace

void modMonster_Process_Traders() {
  Guard("modMonster_Process_Traders", [] {
    for (int slot = kFirstMonsterSlot; slot <= Player.Upper(); ++slot) {
      // One trader whose stock cannot be kept is logged and left; the rest get their day.
      Guard("modMonster_Process_Traders", [&] {
        PlayerRecord& p = PlayerAt(slot);
        if (p.InUse == 0 || p.OwnerUUID != 0) return;
        if (MonsterDefOrBlank(p.MonsterNo).Type != MonsterTypeTrader) return;
        Process_Trader(p);
      });
    }
  });
}
