/*
 * Tests the bought-tame commands on a small world that TameTest provides. SetUp blanks the monster
 * slots and sets the trader and mule prices and limits to 1 each. It also activates definitions 11
 * and 13 as the trader and mule kinds and defines gold, a stackable arrow, a sword and a chest.
 * Put places a stack, Bought makes a monster owned by a UUID, and Mine lists my bought monsters of
 * one definition. Most cases run from a table under SCOPED_TRACE, and world.Clear() empties the
 * collected replies and log lines before each call.
 */
#include "npcs/bought_tames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "npcs/tame_test_fixture.h"

namespace {

constexpr std::int16_t kTraderNo = 11;
constexpr std::int16_t kMuleNo = 13;
constexpr std::int16_t kGold = 1;
constexpr std::int16_t kArrow = 2;  // stackable
constexpr std::int16_t kSword = 3;  // not stackable
constexpr std::int16_t kChest = 4;  // a container

class BoughtTameTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    // Monsters bought by an earlier case leave the slots here.
    for (int s = 100; s <= Player.Upper(); ++s) Player.at(s) = BlankPlayer;
    Settings.TRADERBUYCOST = 10000;
    Settings.TRADERBUYMAX = 1;
    Settings.MULEBUYCOST = 1000;
    Settings.MULEBUYMAX = 1;
    Settings.PLAYERACTIVATION = 0;
    Settings.ITEMSTACKLIMIT = 100000;
    for (std::int16_t no : {kTraderNo, kMuleNo}) {
      MonsterDef& d = world.MonsterKind(no);
      d.Active = -1;
      d.Type = MonsterTypeTrader;
      d.Image = 40;
    }
    TraderDefNo = kTraderNo;
    MuleDefNo = kMuleNo;
    // Stackable -1 makes a kind stack; the sword and chest are given 0.
    Define(kGold, ItemClassMoney, -1);
    GoldItemID = kGold;
    Define(kArrow, ItemClassAmmo, -1);
    Define(kSword, ItemClassWeapon, 0);
    Define(kChest, ItemClassContainer, 0);
    // A high MaxBurden keeps weight from limiting how much gold lands in my pack.
    Me().MaxBurden = 30000;
  }
  // The definition numbers and the gold item are globals, so they are reset for the next test.
  void TearDown() override {
    TraderDefNo = 0;
    MuleDefNo = 0;
    GoldItemID = 0;
    TameTest::TearDown();
  }

  void Define(std::int16_t id, std::int16_t itemClass, std::int16_t stackable) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Value = 1;
    d.Stackable = stackable;
    d.Name.Assign("Good" + std::to_string(id));
  }
  static ItemRecord& Put(PlayerRecord& p, int slot, std::int16_t id, std::int32_t qty) {
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = qty;
    return p.Inventory[slot];
  }
  // A monster of definition no in slot, bought by the character with that
  // UUID and (unless released) a tame of owner record g.
  PlayerRecord& Bought(std::int16_t slot, std::int16_t no, std::int32_t uuid, std::int32_t g) {
    // A group of 0 makes the monster a released one: it keeps OwnerUUID but is no longer a tame.
    PlayerRecord& t = Tamed(slot, g);
    t.MonsterNo = no;
    // The definition number is set both on the Player slot and on its monster record.
    Monsters.at(t.MonsterIndex).MonsterNo = no;
    t.OwnerUUID = uuid;
    return t;
  }
  // Slots from 100 holding a monster of that definition bought by me.
  static std::vector<std::int16_t> Mine(std::int16_t no) {
    std::vector<std::int16_t> out;
    for (int s = 100; s <= Player.Upper(); ++s) {
      const PlayerRecord& t = Player.at(s);
      // A monster counts only while its slot is in use, it has that definition and it carries my
      // UUID.
      if (t.InUse != 0 && t.MonsterNo == no && t.OwnerUUID == Me().UUID) out.push_back(static_cast<std::int16_t>(s));
    }
    return out;
  }
  std::string Last() const {
    const auto texts = Texts();
    return texts.empty() ? std::string() : texts.back();
  }
  bool Logged(const std::string& line) const {
    const auto lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// The n-th purchase costs n times the price. With three traders allowed, one owned and 25000 gold,
// the price is 20000 and 5000 is left; with two owned, 30000 is needed.
TEST_F(BoughtTameTest, PurchasesCostTheNthTimesThePriceUpToTheLimit) {
  struct Case {
    const char* name;
    bool mule;
    std::int16_t most;
    int already;  // bought before, the first of them released
    std::int32_t gold;
    std::string said;
    std::int32_t goldLeft;
  } cases[] = {
      {"first trader takes all", false, 1, 0, 10000, "You buy a trader for 10000 gold.", 0},
      {"one gold short", false, 1, 0, 9999, "You need 10000 gold to buy a trader", 9999},
      {"released one still counts", false, 1, 1, 50000, "You are only allowed to have 1 trader(s)", 50000},
      {"second of three", false, 3, 1, 25000, "You buy a trader for 20000 gold.", 5000},
      {"third of three", false, 3, 2, 30000, "You buy a trader for 30000 gold.", 0},
      {"third of three short", false, 3, 2, 29999, "You need 30000 gold to buy a trader", 29999},
      {"first mule", true, 1, 0, 1500, "You buy a mule for 1000 gold.", 500},
      {"second mule refused", true, 1, 1, 5000, "You are only allowed to have 1 mule(s)", 5000},
      {"mule short", true, 1, 0, 999, "You need 1000 gold to buy a mule", 999},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case rebuilds the fixture, so monsters bought in one case do not count in the next.
    TearDown();
    SetUp();
    (k.mule ? Settings.MULEBUYMAX : Settings.TRADERBUYMAX) = k.most;
    const std::int16_t no = k.mule ? kMuleNo : kTraderNo;
    Owner(1, Me().UUID);
    Me().TameGroup = 1;
    // The first monster bought before is released (group 0) and the rest stay tames of group 1.
    for (int i = 0; i < k.already; ++i) Bought(static_cast<std::int16_t>(100 + i), no, Me().UUID, i == 0 ? 0 : 1);
    Put(Me(), 1, kGold, k.gold);
    const std::size_t before = Mine(no).size();
    world.Clear();
    k.mule ? modTame_Mule_Buy(kMe) : modTame_Trader_Buy(kMe);
    ASSERT_EQ(Texts(), std::vector<std::string>{k.said});
    EXPECT_EQ(Said().back(), view_test::Told(k.said, 6));
    EXPECT_EQ(modPlayer_Total_Gold(kMe), k.goldLeft);
    // Every successful case spends gold, so a change in gold marks a purchase.
    const bool bought = k.gold != k.goldLeft;
    ASSERT_EQ(Mine(no).size(), before + (bought ? 1 : 0));
    if (!bought) continue;
    const PlayerRecord& t = PlayerAt(Mine(no).back());
    EXPECT_EQ(t.TameOwnerIndex, Me().TameGroup);
    EXPECT_EQ(t.TraderGold, 0);
    EXPECT_EQ(t.PriceFactor, 1.0F);
    // A bought monster follows its buyer.
    EXPECT_EQ(Monsters.at(t.MonsterIndex).Leader, kMe) << "it follows its buyer";
  }
}

// Shows where each check falls in a purchase. A missing mule definition is refused before the
// activation test. A missing trader definition is refused only after the activation and gold tests
// have passed.
TEST_F(BoughtTameTest, TheDefinitionAndActivationTestsStandAtTheirPlaces) {
  struct Case {
    const char* name;
    bool mule, defined, active;
    std::int32_t gold;
    std::string said;
  } cases[] = {
      {"no mule: before the activation", true, false, false, 0, "Sorry, no mules monsters are defined"},
      {"mule, inactive", true, true, false, 5000, "Sorry, you must be active in order to buy a mule."},
      {"no trader: activation first", false, false, false, 50000, "Sorry, you must be active in order to buy a trader."},
      {"no trader: gold first", false, false, true, 10, "You need 10000 gold to buy a trader"},
      {"no trader: last", false, false, true, 10000, "Sorry, no trader monsters are defined"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Settings.PLAYERACTIVATION = -1;
    Me().Active = k.active ? -1 : 0;
    // Only the definition under test is missing; the other kind stays defined.
    TraderDefNo = (k.mule || k.defined) ? kTraderNo : 0;
    MuleDefNo = (!k.mule || k.defined) ? kMuleNo : 0;
    Put(Me(), 1, kGold, k.gold);
    world.Clear();
    k.mule ? modTame_Mule_Buy(kMe) : modTame_Trader_Buy(kMe);
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
    // No refusal takes any gold.
    EXPECT_EQ(modPlayer_Total_Gold(kMe), k.gold);
  }
}

TEST_F(BoughtTameTest, AFullTameCountStillBuysAndAFailedAddTakesNothing) {
  // The one tame already owned fills MAXTAMECOUNT, yet both purchases go through. That leaves 3
  // tames: the old one, the trader and the mule.
  Settings.MAXTAMECOUNT = 1;
  Owner(1, Me().UUID);
  Me().TameGroup = 1;
  Tamed(120, 1);
  Put(Me(), 1, kGold, 11000);
  modTame_Trader_Buy(kMe);
  modTame_Mule_Buy(kMe);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You buy a trader for 10000 gold.", "You buy a mule for 1000 gold."}));
  EXPECT_EQ(modTame_Count(Me().UUID), 3);

  // A definition that cannot be made: no monster, no gold taken, no reply.
  Settings.MULEBUYMAX = 2;
  Put(Me(), 1, kGold, 5000);
  MonsterDefs.at(kMuleNo).Active = 0;
  world.Clear();
  modTame_Mule_Buy(kMe);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(modPlayer_Total_Gold(kMe), 5000);
  // The failed add leaves no reply, keeps all 5000 gold and logs the error line.
  EXPECT_TRUE(Logged("Error_modTame_Mule_Buy : "));
}

TEST_F(BoughtTameTest, TheValueAndSlotArgument) {
  struct Case {
    const char* argument;
    std::string value;
    std::optional<std::string> slot;
  } cases[] = {
      {" 2500, 214", " 2500", "214"},
      {" 2500,214", " 2500", "214"},
      {" 12.5, 7", " 12.5", "7"},
      {" 2500", " 2500", std::nullopt},
      {" 2500,", " 2500", std::nullopt},
      {" 2500,,5", " 2500", std::nullopt},
      {" 2500, ", " 2500", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.argument);
    const ValueAndSlot got = Tame_Value_And_Slot(k.argument);
    EXPECT_EQ(got.value, k.value);
    EXPECT_EQ(got.slot, k.slot);
  }
}

TEST_F(BoughtTameTest, TakingGoldPaysInStacksOfTheLimit) {
  // Limit 1000 with arrows in slot 2: taking 2500 fills slots 1 and 3 with 1000 each and slot 4
  // with 500, leaving 500 in the mule.
  Settings.ITEMSTACKLIMIT = 1000;
  Owner(1, Me().UUID);
  Me().TameGroup = 1;
  PlayerRecord& mule = Bought(130, kMuleNo, Me().UUID, 1);
  mule.TraderGold = 3000;
  Put(Me(), 2, kArrow, 5);
  modTame_Take_Gold(kMe, "/tametakegold 2500, 130");
  EXPECT_EQ(Texts(), std::vector<std::string>{"You take some gold from the tame"});
  EXPECT_EQ(mule.TraderGold, 500);
  EXPECT_EQ(Me().Inventory[1].Quantity, 1000);
  EXPECT_EQ(Me().Inventory[3].Quantity, 1000);
  EXPECT_EQ(Me().Inventory[4].Quantity, 500);

  struct Case {
    const char* text;
    std::vector<std::string> said;
  } cases[] = {
      {"/tametakegold 501, 130", {"This tame only has 500 gold to give"}},
      {"/tametakegold 0, 130", {}},
      {"/tametakegold -5, 130", {}},
      {"/tametakegold", {}},
      {"/tametakegold 5, 20", {"This monster is not tame"}},
      {"/tametakegold 5, 1", {"This monster is not tame"}},
      {"/tametakegold five, 130", {}},
  };
  // A tame of another group, for the "does not belong to you" reply.
  Tamed(131, 2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    world.Clear();
    modTame_Take_Gold(kMe, k.text);
    EXPECT_EQ(Texts(), k.said);
    EXPECT_EQ(mule.TraderGold, 500);
  }
  world.Clear();
  modTame_Take_Gold(kMe, "/tametakegold 5, 131");
  EXPECT_EQ(Texts(), std::vector<std::string>{"This monster does not belong to you"});
  // A slot number outside the table ends in the error line, nothing said.
  world.Clear();
  modTame_Take_Gold(kMe, "/tametakegold 5, 30000");
  EXPECT_TRUE(Texts().empty());
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_EQ(world.LogLines()[0].rfind("Error_modTame_Take_Gold : ", 0), 0u);

  // No coin to make: the purse keeps everything and the warning is logged.
  GoldItemID = 0;
  world.Clear();
  modTame_Take_Gold(kMe, "/tametakegold 100, 130");
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(mule.TraderGold, 500);
  EXPECT_TRUE(Logged("WARNING_modItem_trade : iIndex = 0"));

  // With no tame group, the refusal comes before the argument is read.
  Me().TameGroup = 0;
  world.Clear();
  modTame_Take_Gold(kMe, "/tametakegold 100, 130");
  EXPECT_EQ(Texts(), std::vector<std::string>{"You do not have any monsters tamed"});
}

TEST_F(BoughtTameTest, PriceFactorsAndImages) {
  Owner(1, Me().UUID);
  Me().TameGroup = 1;
  PlayerRecord& trader = Bought(130, kTraderNo, Me().UUID, 1);
  PlayerRecord& mule = Bought(131, kMuleNo, Me().UUID, 1);
  trader.PriceFactor = 1.0F;
  trader.Image = 40;
  mule.Image = 40;
  struct Case {
    const char* text;
    bool admin;
    std::string said;
    float factor;
    std::int16_t traderImage, muleImage;
  } cases[] = {
      {"/tamesetprice 150, 130", false, "You set sell % to 150", 1.5F, 40, 40},
      {"/tamesetprice 12.5,130", false, "You set sell % to 12", 0.125F, 40, 40},
      {"/tamesetprice 0.5, 130", false, "Percent must be from 1 to 1000", 0.125F, 40, 40},
      {"/tamesetprice 1001, 130", false, "Percent must be from 1 to 1000", 0.125F, 40, 40},
      {"/tamesetprice 1001, 20", false, "Percent must be from 1 to 1000", 0.125F, 40, 40},
      {"/tamesetprice 100, 20", false, "This monster is not tame", 0.125F, 40, 40},
      {"/tameimage 0, 130", false, "Image must be from 1 to 100.", 0.125F, 40, 40},
      {"/tameimage 101, 130", false, "Image must be from 1 to 100.", 0.125F, 40, 40},
      {"/tameimage 7, 130", false, "Image changed.", 0.125F, 7, 40},
      {"/tameimage 101, 130", true, "Image changed.", 0.125F, 101, 40},
      {"/tameimage 0, 130", true, "Image changed.", 0.125F, 0, 40},
      {"/tameimage 7, 131", false, "You may only change images of traders you buy.", 0.125F, 0, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Me().Admin = k.admin ? -1 : 0;
    world.Clear();
    const std::string text = k.text;
    if (text.rfind("/tameimage", 0) == 0) {
      modTame_Image(kMe, text);
    } else {
      modTame_Set_Price(kMe, text);
    }
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
    EXPECT_EQ(trader.PriceFactor, k.factor);
    EXPECT_EQ(trader.Image, k.traderImage);
    EXPECT_EQ(mule.Image, k.muleImage);
  }
}

TEST_F(BoughtTameTest, HandingItemsToOnesMule) {
  Owner(1, Me().UUID);
  Owner(2, 77);
  Me().TameGroup = 1;
  PlayerRecord& mule = Bought(130, kMuleNo, Me().UUID, 1);
  PlayerRecord& theirs = Bought(131, kMuleNo, 77, 2);
  Settings.ITEMSTACKLIMIT = 100;

  // Onto a plain stack with room; past a stack with a bonus or one that would
  // reach the limit; a sword never stacks.
  Put(mule, 1, kArrow, 50).Data1 = 3;
  Put(mule, 2, kArrow, 60);
  Put(mule, 4, kArrow, 20);
  Put(Me(), 5, kArrow, 40);
  modTame_Drag_Give_Item(kMe, 5, 1, 130);
  EXPECT_EQ(mule.Inventory[2].Quantity, 60);
  EXPECT_EQ(mule.Inventory[3].Quantity, 0) << "the first empty slot is not taken while a stack has room";
  EXPECT_EQ(mule.Inventory[4].Quantity, 60);
  EXPECT_EQ(Me().Inventory[5].ItemID, 0);
  // Slot 4 would go from 60 to 101, past the limit, so the 41 arrows take the empty slot 3.
  Put(Me(), 5, kArrow, 41);
  modTame_Drag_Give_Item(kMe, 5, 1, 130);
  EXPECT_EQ(mule.Inventory[3].ItemID, kArrow);
  EXPECT_EQ(mule.Inventory[3].Quantity, 41);
  Put(Me(), 6, kSword, 1);
  modTame_Drag_Give_Item(kMe, 6, 1, 130);
  // A sword never stacks, so it goes to the first empty slot, 5.
  EXPECT_EQ(mule.Inventory[5].ItemID, kSword);
  EXPECT_TRUE(Texts().empty());

  struct Case {
    const char* name;
    std::int16_t id;
    std::int32_t container;
    std::int16_t tame;
    std::string said;
  } refusals[] = {
      {"container class", kChest, 0, 130, "Containers cannot be giving to tames this way."},
      {"holds a container", kSword, 9, 130, "Containers cannot be giving to tames this way."},
      {"another's mule", kSword, 0, 131, "Cannot give tame item. This tame does not belong to you"},
      {"not a tame", kSword, 0, 20, "Cannot give monster item. This monster is not tame."},
      {"an ordinary tame: the race handling", kSword, 0, 132, "This monster does not accept this item."},
  };
  // A tame of my own group that is neither mule nor trader, for the race-item handling.
  Tamed(132, 1);
  for (const Case& k : refusals) {
    SCOPED_TRACE(k.name);
    Put(Me(), 7, k.id, 1).ContainerIndex = k.container;
    world.Clear();
    modTame_Drag_Give_Item(kMe, 7, 1, k.tame);
    EXPECT_EQ(Texts(), std::vector<std::string>{k.said});
    // After every refusal, the item is still in my pack.
    EXPECT_EQ(Me().Inventory[7].ItemID, k.id);
  }
  EXPECT_EQ(theirs.Inventory[1].ItemID, 0);

  // Every one of the mule's 50 slots is filled with a non-stacking sword, so a further sword has
  // nowhere to go.
  for (int s = 1; s <= 50; ++s) {
    if (mule.Inventory[s].ItemID == 0) Put(mule, s, kSword, 1);
  }
  Put(Me(), 7, kSword, 1);
  world.Clear();
  modTame_Drag_Give_Item(kMe, 7, 1, 130);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Sorry, no room on tame."});
  EXPECT_EQ(Me().Inventory[7].ItemID, kSword);
}

}  // namespace
