/*
 * Handles the NPC purchase and sale commands for land owners. Buying checks the parcel under the
 * speaker and finds the typed name in the GuildNpcNames setting. It then resolves the name to a
 * monster kind, checks the buyer's gold, adds a spawn point and only then takes the price. Selling
 * searches the 3 by 3 cells around the speaker for a character of that kind with an active spawn
 * point on land he owns. It clears the point and the character and pays half the currently listed
 * price. Names and prices share indexes in the settings, and index 0 of the name list is never
 * matched.
 */
#include "commands/player/npc_buy_sell.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/carried/economy.h"
#include "items/gold.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Lengths compared against the whole command text, or positions where its argument starts. A buy
// text of exactly 7 characters lists the sale instead of buying.
constexpr std::size_t kListText = 7;   // "/NPCBUY" alone
constexpr std::size_t kBuyNameAt = 8;  // after "/NPCBUY "
constexpr std::size_t kSellBare = 8;   // "/NPCSELL" alone
constexpr std::size_t kSellNameAt = 9;
constexpr std::int16_t kSpawnTime = 30;
// Cells per parcel side: cell (45, 59) lies on parcel (2, 2), and (45, 60) on (2, 3).
constexpr std::int16_t kParcel = 20;
constexpr char kNoCoinWarning[] = "WARNING_modMisc_NPC_Sell : iIndex = 0";

void Answer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

bool Owns_Parcel(const PlayerRecord& p, std::int16_t x, std::int16_t y) {
  // Integer division maps a cell to its parcel. The speaker owns the cell when the parcel's owner
  // UUID equals his.
  return Land_Owner_Map.at(x / kParcel, y / kParcel).OwnerUUID == p.UUID;
}

// The first entry of the list with that name, 0 for none.
std::size_t Sale_Entry(const std::string& name) {
  const auto& names = Settings.GuildNpcNames;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return 0;
}

std::string Name_From(const std::string& text, std::size_t at) {
  // A text too short to reach the argument gives an empty name. Otherwise the rest is trimmed and
  // upper-cased, so "  wolf  " matches WOLF.
  return at < text.size() ? UCaseAscii(TrimBlanks(std::string_view(text).substr(at))) : std::string();
}

void List_For_Sale(std::int16_t index) {
  Send_V_Text(index, "The following NPCs are available to buy:", kTextBlack, 0);
  const auto& names = Settings.GuildNpcNames;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    Send_V_Text(index, "   " + names[i] + " : " + std::to_string(Settings.GuildNpcPrices.at(i)) + " gold", kTextBlack,
                0);
  }
}

// The spawn point of the monster in slot s standing at (x, y), when it may be
// sold by p; -1 when none. Every point counts, the first too: purchases fill
// the table from its start.
int Sold_Point(const PlayerRecord& p, std::int16_t s, std::int16_t x, std::int16_t y, const std::string& name) {
  for (int k = MonsterSpawns.Lower(); k <= MonsterSpawns.Upper(); ++k) {
    const MonsterSpawnRecord& point = MonsterSpawns.at(k);
    // Only an active point attached to this monster slot counts. The character must also stand on
    // the seller's land, and the name must still be on the sale list.
    if (point.Active == 0 || point.PlayerIndex != s) continue;
    if (!Owns_Parcel(p, x, y)) continue;
    if (Sale_Entry(name) == 0) continue;
    return k;
  }
  return -1;
}

}  // namespace

void modMisc_NPC_Buy(std::int16_t index, const std::string& text) {
  Guard("modMisc_NPC_Buy", [&] {
    if (text.size() == kListText) return List_For_Sale(index);
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    // The land check comes first, so a buyer off his land is refused whatever name he typed.
    if (!Owns_Parcel(p, p.Xpos, p.Ypos)) return Answer(index, "You can only add spawns to your land.");
    const std::string name = Name_From(text, kBuyNameAt);
    const std::size_t entry = Sale_Entry(name);
    if (entry == 0) return Answer(index, "Sorry, that NPC is not for sale or not valid.");
    const std::int16_t monsterNo = modMonster_MonsterID(name);
    if (monsterNo < 1) return Answer(index, "Not a valid NPC.");
    const std::int32_t price = Settings.GuildNpcPrices.at(entry);
    if (modPlayer_Total_Gold(slot) < price) return Answer(index, "You need " + std::to_string(price) + " gold.");
    // The spawn is added before any gold is taken. A refused spawn, such as a second unique
    // character, leaves the buyer's gold untouched.
    if (!modMonster_Add_Spawn(monsterNo, p.Xpos, p.Ypos, p.Zpos, kSpawnTime, p.UUID, 0, 0, 0, 0, 0, 0, 0, 0, 0)) {
      return Answer(index, "Failed to add NPC spawn. The NPC might be unique and only one is allowed.");
    }
    modPlayer_Reduce_Gold(slot, price);
    Answer(index, "NPC spawn added.");
  });
}

void modMisc_NPC_Sell(std::int16_t index, const std::string& text) {
  Guard("modMisc_NPC_Sell", [&] {
    // Trimming first makes a command followed only by blanks count as bare.
    if (TrimBlanks(text).size() == kSellBare) return Answer(index, "Please specify the NPC name.");
    const std::int16_t slot = Command_Slot(index);
    const std::string name = Name_From(text, kSellNameAt);
    const std::int16_t monsterNo = modMonster_MonsterID(name);
    if (monsterNo < 1) return Answer(index, "Not a valid NPC name.");
    const PlayerRecord& p = PlayerAt(slot);
    // Cells are scanned column by column from (x-1, y-1), the speaker's own cell included, and the
    // first match is the one sold.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const auto x = static_cast<std::int16_t>(p.Xpos + dx);
        const auto y = static_cast<std::int16_t>(p.Ypos + dy);
        if (Map_Check(x, y, 0) == 0) continue;
        const std::int16_t present = Presence_Map.at(x, y, p.Zpos);
        if (present <= 0) continue;
        // The presence map holds slot plus one, so 0 marks an empty cell.
        const auto s = static_cast<std::int16_t>(present - 1);
        if (PlayerAt(s).MonsterNo != monsterNo) continue;
        const int k = Sold_Point(p, s, x, y, name);
        if (k < 0) continue;
        // The point is reset to a default record, which leaves it inactive in place, and the table
        // keeps its size.
        MonsterSpawns.at(k) = MonsterSpawnRecord{};
        modMonster_Remove(PlayerAt(s).MonsterIndex, 0, -1);
        // The refund uses the price listed now, not what was paid. Halves round to even, so 25
        // gives 12, 35 gives 18 and 1 gives 0.
        const std::int32_t price = Settings.GuildNpcPrices.at(Sale_Entry(name));
        // Paid in stacks the pack can hold, so a refund past the stack limit is not lost.
        modItem_Pay_Gold(slot, CInt32(RoundHalfEven(price / 2.0)), kNoCoinWarning);
        return Answer(index, "NPC sold for half the cost.");
      }
    }
    Answer(index, "NPC not found.");
  });
}
