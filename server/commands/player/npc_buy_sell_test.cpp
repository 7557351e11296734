/*
 * Tests the NPC buy and sell commands through the text command dispatcher in a small view-test
 * world. SetUp gives the world a gold item, a sale list with empty entries at 0 and 2, a wolf kind
 * and a unique bear kind. It also places the owner character at slot 1 on parcel (2, 2), with a
 * neighbour's parcel below it. Carry sets his purse, and Type runs one command and fails on any
 * log line. Bought places a character with an active spawn point owned by him, and the counting
 * helpers read the spawn table back.
 */
#include "commands/player/npc_buy_sell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kGold = 2;
constexpr std::int16_t kWolf = 4, kBear = 5;
constexpr int kX = 45, kY = 59;  // on parcel (2, 2); the cell below lies on (2, 3)
constexpr std::int32_t kMe = 1;  // his UUID

class NpcBuySellTest : public ViewTest {
 public:
  NpcBuySellTest() : ViewTest(240) {}
  void SetUp() override {
    modMonster_Init_Monsters();
    MonsterSpawns.Redim(-1, false);
    ItemDef& gold = world.Definition(kGold);
    gold.Class = ItemClassMoney;
    gold.Value = 1;
    gold.Stackable = -1;
    GoldItemID = kGold;
    Settings.ITEMSTACKLIMIT = 1000;
    // Names and prices line up by index. OWL is listed even though no kind of that name exists
    // until one test adds it.
    Settings.GuildNpcNames = {"", "WOLF", "", "BEAR", "OWL"};
    Settings.GuildNpcPrices = {0, 25, 0, 35, 30};
    Kind(kWolf, "Wolf");
    // Unique, so a second purchase of this kind is refused.
    Kind(kBear, "Bear").Unique = -1;
    world.Character(1, 1, kX, kY, 0, "Owner");
    Land_Owner_Map.at(2, 2).OwnerUUID = kMe;
    // The parcel holding the cell below his belongs to another owner.
    Land_Owner_Map.at(2, 3).OwnerUUID = 99;
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    MonsterSpawns.Redim(-1, false);
    GoldItemID = 0;
  }
  MonsterDef& Kind(std::int16_t n, const char* name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = 30;
    return d;
  }
  void Carry(std::int32_t gold) {
    PlayerRecord& p = PlayerAt(1);
    // Every pack slot is cleared first, so only this stack counts toward his total gold.
    for (int s = 1; s <= 50; ++s) p.Inventory(s) = ItemRecord{};
    if (gold > 0) {
      p.Inventory(4).ItemID = kGold;
      p.Inventory(4).Quantity = gold;
    }
  }
  std::vector<Said> Type(const std::string& typed) {
    // Clearing the world first leaves only this command's answers and log lines to check.
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    // Any logged line, such as the no-coin warning, fails the test.
    for (const std::string& line : world.LogLines()) ADD_FAILURE() << typed << ": " << line;
    return TextsTo(world, 1);
  }
  static std::vector<Said> Answer(const char* text) { return {Told(text, kTextOrange)}; }
  // A bought character standing at (x, y) with its spawn point; its slot.
  std::int16_t Bought(std::int16_t kind, int x, int y) {
    const std::int16_t slot = modMonster_Add(kind, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    EXPECT_GT(slot, 0);
    MonsterSpawnRecord point;
    point.Active = -1;
    point.MonsterNo = kind;
    point.Owner = kMe;
    point.PlayerIndex = slot;
    // Growing by one with preserve keeps earlier points. After Redim(-1), the first point lands at
    // the table's start, which the sale search also reads.
    MonsterSpawns.Redim(MonsterSpawns.Upper() + 1, true);
    MonsterSpawns.at(MonsterSpawns.Upper()) = point;
    return slot;
  }
  const MonsterSpawnRecord& Active_Point() const {
    // Falls back to the lowest entry when none is active, so callers assert one active point
    // first.
    for (const MonsterSpawnRecord& sp : MonsterSpawns)
      if (sp.Active != 0) return sp;
    return MonsterSpawns.at(MonsterSpawns.Lower());
  }
  int Active_Points() const {
    int n = 0;
    for (const MonsterSpawnRecord& sp : MonsterSpawns) n += sp.Active != 0;
    return n;
  }
};

TEST_F(NpcBuySellTest, TheListShowsTheFilledEntriesOnly) {
  EXPECT_EQ(Type("/NPCBUY"),
            (std::vector<Said>{Told("The following NPCs are available to buy:", kTextBlack),
                               Told("   WOLF : 25 gold", kTextBlack), Told("   BEAR : 35 gold", kTextBlack),
                               Told("   OWL : 30 gold", kTextBlack)}));
  // With only empty names, the list shows its heading alone.
  Settings.GuildNpcNames = {"", ""};
  Settings.GuildNpcPrices = {0, 0};
  EXPECT_EQ(Type("/npcbuy"), (std::vector<Said>{Told("The following NPCs are available to buy:", kTextBlack)}));
}

TEST_F(NpcBuySellTest, ABuyerPaysForASpawnPointOnHisOwnParcel) {
  struct Case {
    const char* what;
    const char* typed;
    std::int32_t gold;
    bool onOwnLand;
    const char* answer;
    std::int32_t goldAfter;
  };
  // goldAfter differs from gold only when a purchase went through, and the loop treats that
  // difference as a purchase.
  const Case cases[] = {
      {"off his land, before the name", "/NPCBUY nothing", 100, false, "You can only add spawns to your land.", 100},
      {"not on the list", "/NPCBUY DRAGON", 100, true, "Sorry, that NPC is not for sale or not valid.", 100},
      {"listed without a monster", "/NPCBUY OWL", 100, true, "Not a valid NPC.", 100},
      {"one gold short", "/NPCBUY WOLF", 24, true, "You need 25 gold.", 24},
      {"exactly the price", "/NPCBUY WOLF", 25, true, "NPC spawn added.", 0},
      {"in lower case, blanks around", "/NPCBUY   wolf  ", 30, true, "NPC spawn added.", 5},
  };
  for (const Case& k : cases) {
    // Each case starts with no spawn points, its own purse and the land owner it names.
    MonsterSpawns.Redim(-1, false);
    Carry(k.gold);
    Land_Owner_Map.at(2, 2).OwnerUUID = k.onOwnLand ? kMe : 99;
    EXPECT_EQ(Type(k.typed), Answer(k.answer)) << k.what;
    EXPECT_EQ(modPlayer_Total_Gold(1), k.goldAfter) << k.what;
    const bool bought = k.goldAfter != k.gold;
    ASSERT_EQ(Active_Points(), bought ? 1 : 0) << k.what;
    if (bought) {
      const MonsterSpawnRecord& sp = Active_Point();
      EXPECT_EQ(sp.MonsterNo, kWolf);
      EXPECT_EQ(sp.Owner, kMe);
      EXPECT_EQ(sp.SpawnTime, 30);
      EXPECT_EQ(sp.Xpos, kX);
      EXPECT_EQ(sp.Ypos, kY);
    }
  }
}

TEST_F(NpcBuySellTest, ASecondUniqueCharacterIsRefusedAtNoCost) {
  // With 100 gold, the first bear costs 35 and leaves 65, and the refused second one costs
  // nothing.
  Carry(100);
  EXPECT_EQ(Type("/NPCBUY BEAR"), Answer("NPC spawn added."));
  EXPECT_EQ(Type("/NPCBUY BEAR"), Answer("Failed to add NPC spawn. The NPC might be unique and only one is allowed."));
  EXPECT_EQ(modPlayer_Total_Gold(1), 65);
  EXPECT_EQ(Active_Points(), 1);
}

TEST_F(NpcBuySellTest, SellingRefundsHalfTheCurrentPriceRoundedToEven) {
  const struct {
    std::int32_t price;
    std::int32_t refund;
  } cases[] = {{25, 12}, {35, 18}, {30, 15}, {1, 0}};
  for (const auto& k : cases) {
    Carry(0);
    Settings.GuildNpcPrices[1] = k.price;
    // Each case sells a fresh wolf bought diagonally next to the owner at (46, 58), still on his
    // parcel.
    const std::int16_t slot = Bought(kWolf, kX + 1, kY - 1);
    const std::int16_t record = PlayerAt(slot).MonsterIndex;
    EXPECT_EQ(Type("/NPCSELL wolf"), Answer("NPC sold for half the cost.")) << k.price;
    EXPECT_EQ(modPlayer_Total_Gold(1), k.refund) << k.price;
    EXPECT_EQ(Active_Points(), 0) << k.price;
    EXPECT_EQ(MonsterSpawns.at(MonsterSpawns.Upper()), MonsterSpawnRecord{}) << "the point is cleared whole";
    EXPECT_EQ(Monsters.at(record).Active, 0) << k.price;
    EXPECT_EQ(Presence_Map.at(kX + 1, kY - 1, 0), 0) << k.price;
  }
}

TEST_F(NpcBuySellTest, ARefundPastTheStackLimitIsPaidInStacks) {
  Carry(0);
  // A stack limit of 100 makes the 250 refund arrive as three stacks of gold.
  Settings.ITEMSTACKLIMIT = 100;
  Settings.GuildNpcPrices[1] = 500;
  Bought(kWolf, kX, kY - 1);
  EXPECT_EQ(Type("/NPCSELL WOLF"), Answer("NPC sold for half the cost."));
  EXPECT_EQ(modPlayer_Total_Gold(1), 250);
  int stacks = 0;
  for (int s = 1; s <= 50; ++s) stacks += PlayerAt(1).Inventory(s).ItemID == kGold;
  EXPECT_EQ(stacks, 3);
}

TEST_F(NpcBuySellTest, OnlyABoughtCharacterNextToTheSellerOnHisLandIsFound) {
  // An owl kind makes OWL resolve to a monster, so the sale search refuses it rather than the name
  // check.
  Kind(6, "Owl");
  struct Case {
    const char* what;
    const char* typed;
    const char* answer;
  };
  const Case refusals[] = {
      {"no name", "/NPCSELL", "Please specify the NPC name."},
      {"only blanks", "/NPCSELL    ", "Please specify the NPC name."},
      {"no such monster", "/NPCSELL DRAGON", "Not a valid NPC name."},
      {"none of them near", "/NPCSELL BEAR", "NPC not found."},
      {"his own, on the neighbour's parcel", "/NPCSELL WOLF", "NPC not found."},
      {"one of its kind without a point", "/NPCSELL OWL", "NPC not found."},
  };
  const std::int16_t wolf = Bought(kWolf, kX, kY + 1);  // y 60: the neighbour's parcel
  Bought(kBear, kX + 3, kY);                            // too far
  modMonster_Add(6, kX - 1, kY, 0);                     // an owl that came otherwise
  Carry(0);
  // Each refusal must leave both spawn points, the wolf in its cell and his purse empty.
  for (const Case& k : refusals) EXPECT_EQ(Type(k.typed), Answer(k.answer)) << k.what;
  EXPECT_EQ(Active_Points(), 2);
  EXPECT_EQ(Presence_Map.at(kX, kY + 1, 0), wolf + 1);
  EXPECT_EQ(modPlayer_Total_Gold(1), 0);
}

}  // namespace
