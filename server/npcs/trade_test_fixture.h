// A character beside an NPC trader in a small world, with a few goods defined
// (prices are the definitions' values: the economy is off), and readers of
// what the character's client was sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/guild_records.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/npc_trade_requests.h"
#include "players/player_record.h"
#include "protocol/messages/trade_messages.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

class TradeTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kTraderNo = 11;
  static constexpr std::int16_t kMuleNo = 13;
  static constexpr std::int16_t kGold = 1;
  static constexpr std::int16_t kBread = 2;     // food of group 1, value 10
  static constexpr std::int16_t kArrow = 3;     // ammunition of group 2, value 7
  static constexpr std::int16_t kSword = 4;     // weapon of group 2, value 100
  static constexpr std::int16_t kRune = 5;      // rune number 1 of group 3, value 6
  static constexpr std::int16_t kChest = 6;     // container of group 1, value 30
  static constexpr std::int16_t kStone = 7;     // group 9, traded by nobody, value 4
  // Trader maps slot 100 to monster record 1, the record that tests reach as Monsters.at(1).
  static constexpr std::int16_t kTrader = 100;  // the trader's Player slot
  static constexpr std::int16_t kMe = 1;        // the character's slot and connection

  void SetUp() override {
    // The stack limit lets one coin stack hold any test price, and each skill value counts 20 gold
    // in the expected prices.
    Settings.ITEMSTACKLIMIT = 100000;
    Settings.ITEMSKILLBONUSVALUE = 20;
    Settings.NPCTRADERSTARTGOLD = 100000;
    Settings.NPCTRADERITEMTTL = 20;
    modMonster_Init_Monsters();
    // Define's arguments are class, value, group and burden, so each coin weighs 1, which the sale
    // test's burden check counts.
    Define(kGold, ItemClassMoney, 1, 0, 1);
    GoldItemID = kGold;
    Define(kBread, ItemClassFood, 10, 1, 1);
    Define(kArrow, ItemClassAmmo, 7, 2, 1);
    Define(kSword, ItemClassWeapon, 100, 2, 5).Stackable = 0;
    // The rune weighs 0 and is the only entry in RuneItems, which makes it rune 1.
    Define(kRune, ItemClassRune, 6, 3, 0);
    world.Definition(kRune).Rarity = 0;
    RuneItems = {kRune};
    Define(kChest, ItemClassContainer, 30, 1, 2).Stackable = 0;
    Define(kStone, ItemClassEarth, 4, 9, 1);
    // Economy counters are sized to the highest defined id, so EconomyCounters.at(kBread) is
    // valid.
    modItem_Resize_Economy(ItemDefs.Upper());
    MonsterDef& d = world.MonsterKind(kTraderNo);
    d.Active = -1;
    d.Type = MonsterTypeTrader;
    // The trader kind deals in groups 1 to 3; stone in group 9 is left out, and the mule kind gets
    // no group.
    d.TradeGroup[0] = 1;
    d.TradeGroup[1] = 2;
    d.TradeGroup[2] = 3;
    MonsterDef& mule = world.MonsterKind(kMuleNo);
    mule.Active = -1;
    mule.Type = MonsterTypeTrader;
    MuleDefNo = kMuleNo;
    guild.Redim(2, false);
    PlayerRecord& me = world.Character(kMe, kMe, 20, 20, 0, "Buyer");
    me.MaxBurden = 10000;
    Trader(kTrader, kTraderNo, 21, 20, "Market Trader").TraderGold = 1000;
    // Drops the messages produced during set-up, so the readers see only the test's own messages.
    world.Clear();
  }
  // Resets globals that outlive the fixture, so the next test starts with no runes, coin id, mule
  // kind, guilds or economy counters.
  void TearDown() override {
    RuneItems.clear();
    GoldItemID = 0;
    MuleDefNo = 0;
    guild.Redim(0, false);
    EconomyCounters.Redim(0, false);
    modMonster_Init_Monsters();
  }

  // Every good starts stackable; callers clear Stackable on the result for single items. Names are
  // "Good" plus the id, as the expected texts show.
  ItemDef& Define(std::int16_t id, std::int16_t itemClass, std::int32_t value, std::int16_t group,
                  std::int16_t burden) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Value = value;
    d.Group = group;
    d.Burden = burden;
    d.Stackable = -1;
    d.Name.Assign(std::string("Good") + std::to_string(id));
    return d;
  }
  // A live monster of that definition in slot, paired with monster record slot - 99.
  PlayerRecord& Trader(std::int16_t slot, std::int16_t monsterNo, int x, int y, const std::string& name) {
    PlayerRecord& t = world.Monster(slot, monsterNo, x, y, 0, name);
    // kTrader 100 pairs with record 1.
    const std::int16_t record = static_cast<std::int16_t>(slot - 99);
    t.MonsterIndex = record;
    MonsterRecord& m = Monsters.at(record);
    m.Active = -1;
    m.MonsterNo = monsterNo;
    m.PlayerIndex = slot;
    return t;
  }
  // Static so that the tests' non-capturing lambdas, passed as function pointers, can call it. It
  // wipes the slot before filling it.
  static ItemRecord& Put(PlayerRecord& p, int slot, std::int16_t id, std::int32_t qty) {
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = qty;
    return p.Inventory[slot];
  }
  PlayerRecord& Me() { return PlayerAt(kMe); }
  PlayerRecord& Shop() { return PlayerAt(kTrader); }

  // Clears the messages from starting the trade, so the next Trade's replies are read alone.
  void Open(std::int16_t trader = kTrader) {
    modMonster_Start_Trade(kMe, trader);
    world.Clear();
  }
  // In these tests, type 0 buys from the trader and type 1 sells to it; carry and qty are sent
  // unchecked.
  void Trade(int type, int carry, std::int32_t qty) {
    clsPktTrade m;
    m.TradeType(type);
    m.Data1(carry);
    m.Qty(qty);
    modMonster_Trade(kMe, m);
  }

  // Fields follow the order of the trader-item readers, and operator<< prints a line that differs
  // when a test fails.
  struct Line {
    int type, carry, id, wear, quality, spell, skill, skillValue;
    std::int32_t value, qty;
    bool operator==(const Line&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Line& l) {
      return out << "{type " << l.type << ", carry " << l.carry << ", id " << l.id << ", wear " << l.wear
                 << ", quality " << l.quality << ", spell " << l.spell << ", skill " << l.skill << "/" << l.skillValue
                 << ", value " << l.value << ", qty " << l.qty << "}";
    }
  };
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (const auto& m : world.SentTo(kMe)) {
      // Only 29-byte messages starting with 49 are trader item lines.
      if (m.size() != 29 || m[0] != 49) continue;
      clsPktTraderItem l;
      l.SetData(m);
      out.push_back({l.ItemType(), l.CarryIndex(), l.ItemID(), l.MagicWeaponDamage(), l.Quality(), l.SpellID(),
                     l.SkillID(), l.SkillValue(), l.Value(), l.Qty()});
    }
    return out;
  }
  std::vector<view_test::Said> Said() const { return view_test::TextsTo(world, kMe); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : Said()) out.push_back(s.text);
    return out;
  }
  // Message IDs sent to the character, in order.
  std::vector<int> Ids() const {
    std::vector<int> out;
    // An empty message is recorded as -1, so positions still match the order of sending.
    for (const auto& m : world.SentTo(kMe)) out.push_back(m.empty() ? -1 : m[0]);
    return out;
  }
  SmallWorld world;
};
