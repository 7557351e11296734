/*
 * Tests the carried-property services through the combat fixture, in which client 1 reaches the
 * hero's record and sent texts, item messages and log lines are captured. Each case sets items on
 * Hero() directly, calls one service and checks what was said, logged, sent or left in the image
 * fields. Jewelry decay is 2000 unless a test lowers it.
 */
#include "items/carried/carried_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/connections/client_record.h"
#include "items/carried_items.h"
#include "items/item_requests.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kTorch = 10, kLamp = 11, kGloom = 12, kSword = 13, kCharm = 14, kArrow = 15, kBread = 16,
                       kWand = 17, kMail = 18, kKey = 19, kCrown = 20, kSceptre = 21;

class CarriedPropertiesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kTorch, "Torch", ItemClassNormal).Light = 3;
    Def(kLamp, "Lamp", ItemClassNormal).Light = 5;
    // A negative light, to show the result never drops below 0.
    Def(kGloom, "Gloom", ItemClassNormal).Light = -4;
    Def(kSword, "Sword").WeaponDurability = 80;
    Def(kCharm, "Charm", ItemClassJewelryFinger);
    Def(kArrow, "Arrow", ItemClassAmmo).TotalUses = 5;
    Def(kBread, "Bread", ItemClassFood);
    Def(kWand, "Wand", ItemClassWand).MagicStability = 200;
    Def(kMail, "Mail", ItemClassArmor).ArmorDurability = 300;
    Def(kKey, "Key", ItemClassNormal).TotalUses = 4;
    Settings.JEWELRYDECAY = 2000;
  }
  // What the check-item request answers about an item in pack slot 5.
  std::vector<Said> Check(const ItemRecord& item) {
    // Cleared first so only this request's answer comes back.
    world.Clear();
    Hero().Inventory[5] = item;
    modItem_Send_Check_Item(1, 5);
    return Texts();
  }
  // The shown image and the saved own image.
  static std::vector<int> Images() { return {Hero().Image, Hero().CarryImage}; }
  // Copies the item and sets one 16-bit field through a member pointer, so cases can be built
  // inline.
  static ItemRecord With(ItemRecord item, std::int16_t ItemRecord::*field, std::int16_t value) {
    item.*field = value;
    return item;
  }
};

TEST_F(CarriedPropertiesTest, LightIsTheBrightestCarriedItem) {
  EXPECT_EQ(modItem_Player_Light(kHero), 0);
  Hero().Inventory[1] = Item(kGloom);
  EXPECT_EQ(modItem_Player_Light(kHero), 0) << "never below 0";
  Hero().Inventory[9] = Item(kTorch);
  Hero().Jewelry5 = Item(kLamp);
  EXPECT_EQ(modItem_Player_Light(kHero), 5) << "the largest, not the sum";
  // Admin is nonzero, so 10 comes back even once the lamp gives 15.
  Hero().Admin = -1;
  ItemDefs.at(kLamp).Light = 15;
  EXPECT_EQ(modItem_Player_Light(kHero), 10);
}

TEST_F(CarriedPropertiesTest, CheckItemTexts) {
  // Wear 30 of 80 is 37.5%, floored to 37, leaving 63%.
  ItemRecord sword = Item(kSword);
  sword.Durability = 80;
  sword.WeaponWear = 30;
  // 10 arrows of 5 uses with 3 left on the top one: 5 x 9 + 3 = 48 rounds.
  ItemRecord arrows = With(Item(kArrow, 10), &ItemRecord::UsesLeft, 3);
  struct {
    const char* what;
    ItemRecord item;
    std::string text;
  } cases[] = {
      {"jewelry with 1 power used", With(Item(kCharm), &ItemRecord::UsesLeft, 1), "The Charm has 99.95% power left."},
      {"jewelry past its power", With(Item(kCharm), &ItemRecord::UsesLeft, 2001), "The Charm is out of power."},
      {"a weapon, rounded down before it is taken from 100", sword, "The Sword has 63% use left."},
      {"armour", With(Item(kMail), &ItemRecord::ArmorWear, 100), "The Mail has 67% use left."},
      {"a wand", With(Item(kWand), &ItemRecord::UsesLeft, 50), "The Wand has 75% use left."},
      {"a stack of arrows", arrows, "The Arrow has 48 rounds left."},
      {"uses left of the total", With(Item(kKey), &ItemRecord::UsesLeft, 1), "The Key has 25% use left."},
      {"uses without a total", With(Item(kBread), &ItemRecord::UsesLeft, 3), "The Bread has 3 uses left."},
      {"food", Item(kBread), "This item does not have a quality factor."},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.item), std::vector<Said>{Told(c.text, 6)}) << c.what;

  // With a total set, jewelry reports its bare count instead of power.
  ItemDefs.at(kCharm).TotalUses = 9;
  EXPECT_EQ(Check(With(Item(kCharm), &ItemRecord::UsesLeft, 4)), std::vector<Said>{Told("The Charm has 4 uses left.", 6)});

  // A negative count is logged with the owner's name and answered as having no quality.
  EXPECT_EQ(Check(With(Item(kBread), &ItemRecord::UsesLeft, -2)),
            std::vector<Said>{Told("This item does not have a quality factor.", 6)});
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"USESLEFT < 0 on Bread : UsesLeft=-2 : Owner=Hero"});
}

TEST_F(CarriedPropertiesTest, CheckItemSilences) {
  Hero().Clothes = Item(kBread);
  Hero().Ammo = Item(kBread);
  // Clothes are reachable by no code and ammunition answers only at 110; every other code, empty
  // or unmapped, sends nothing.
  for (int spot = 0; spot <= 255; ++spot) {
    world.Clear();
    modItem_Send_Check_Item(1, static_cast<std::int16_t>(spot));
    EXPECT_EQ(Texts().empty(), spot != 110) << "spot " << spot;
  }
  // A weapon record without a durability cannot be answered.
  ItemRecord sword = Item(kSword);
  sword.WeaponWear = 3;
  EXPECT_TRUE(Check(sword).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Send_Check_Item : Division by zero"});

  world.Clear();
  // An index below 1 is raised and logged; the call under client state 4 is expected to return
  // before the index is read, leaving a single log line.
  ClientAt(1).PlayerIndex = -1;
  modItem_Send_Check_Item(1, 5);
  ClientAt(1).ClientState = 4;
  modItem_Send_Check_Item(1, 5);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Send_Check_Item : Subscript out of range"});
}

TEST_F(CarriedPropertiesTest, QualityInTradeWindows) {
  ItemRecord sword = Item(kSword);
  sword.WeaponWear = 30;
  // 63 as in the check text, and the missing durability is filled from the definition's 80.
  EXPECT_EQ(modItem_Get_Quality(sword), 63);
  EXPECT_EQ(sword.Durability, 80) << "filled in from the definition";
  ItemRecord charm = With(Item(kCharm), &ItemRecord::UsesLeft, 1);
  // Rounded, not floored: 99.95 becomes 100.
  EXPECT_EQ(modItem_Get_Quality(charm), 100);
  charm.UsesLeft = 2500;
  // 2500 is past the decay of 2000, so quality stays 0.
  EXPECT_EQ(modItem_Get_Quality(charm), 0);
  ItemRecord bread = Item(kBread);
  EXPECT_EQ(modItem_Get_Quality(bread), 0);
  ItemRecord worn = With(Item(kMail), &ItemRecord::ArmorWear, 900);
  // Wear 900 of 300 gives 100 - 300, clamped to 0.
  EXPECT_EQ(modItem_Get_Quality(worn), 0) << "clamped";

  Settings.JEWELRYDECAY = 0;
  charm.UsesLeft = 0;
  // 0 of 0 raises, and the error answer is full quality.
  EXPECT_EQ(modItem_Get_Quality(charm), 100);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Get_Quality : Overflow : Charm"});
}

TEST_F(CarriedPropertiesTest, ASingleCarryImageSavesTheOwnImageBelow100) {
  ItemDefs.at(kTorch).PlayerImageOnCarry = 120;
  Hero().Image = 5;
  modItem_Change_Player_Carry_Image(kHero, kTorch, -1);
  EXPECT_EQ(Images(), (std::vector<int>{120, 5}));
  // The shown 120 is 100 or more, so the saved 5 is kept.
  modItem_Change_Player_Carry_Image(kHero, kTorch, -1);
  EXPECT_EQ(Hero().CarryImage, 5) << "a shown image of 100 or more is never saved as his own";
  modItem_Change_Player_Carry_Image(kHero, kTorch, 0);
  EXPECT_EQ(Images(), (std::vector<int>{5, 0}));
}

TEST_F(CarriedPropertiesTest, ASetShowsItsImageWhileTheWholeSetIsHeld) {
  Def(kCrown, "Crown", ItemClassNormal).PlayerImageOnCarry = -1;
  Def(kSceptre, "Sceptre", ItemClassNormal).PlayerImageOnCarry = -1;
  // Only entry 1 is a set, listing Crown and Sceptre.
  Settings.CarryImages.assign(3, CarryImage{});
  Settings.CarryImages[1] = CarryImage{-1, 130, {0, kCrown, 0, kSceptre}};
  Hero().Image = 7;
  Hero().Inventory[1] = Item(kCrown);
  modItem_Change_Player_Carry_Image(kHero, kCrown, -1);
  EXPECT_EQ(Hero().Image, 7) << "sets are off without a CARRYIMAGE line";

  Settings.CarryImagesOn = -1;
  // Only the crown is held, so the set fails and the saved image, 0 here, is put back.
  modItem_Change_Player_Carry_Image(kHero, kCrown, -1);
  EXPECT_EQ(Hero().Image, 0) << "half a set puts back what was saved, nothing here";
  Hero().Image = 7;
  // A worn shield counts as held, which completes the set.
  Hero().Shield = Item(kSceptre);
  modItem_Change_Player_Carry_Image(kHero, kSceptre, -1);
  EXPECT_EQ(Images(), (std::vector<int>{130, 7}));
  Hero().Inventory[1] = ItemRecord{};
  // The crown leaves, so the set breaks and the saved 7 returns.
  modItem_Change_Player_Carry_Image(kHero, kCrown, 0);
  EXPECT_EQ(Images(), (std::vector<int>{7, 0}));
}

TEST_F(CarriedPropertiesTest, RemoveAllEmptiesFiftySlotsThenTwelveSpots) {
  Hero().Inventory[3] = Item(kBread, 4);
  Hero().Spare1 = Item(kBread);
  modItem_Send_Remove_All(kHero);
  const auto sent = Locations();
  // 50 pack slots plus 12 spots; the spare is not sent.
  ASSERT_EQ(sent.size(), 62u);
  std::vector<int> codes, indexes;
  for (const auto& m : sent) {
    codes.push_back(m.spot());
    indexes.push_back(m.Index());
  }
  std::vector<int> expectedCodes(50, 3), expectedIndexes;
  for (int s = 1; s <= 50; ++s) expectedIndexes.push_back(s);
  for (int code : {5, 7, 30, 10, 13, 15, 17, 20, 22, 24, 26, 28}) {
    expectedCodes.push_back(code);
    expectedIndexes.push_back(0);
  }
  EXPECT_EQ(codes, expectedCodes);
  EXPECT_EQ(indexes, expectedIndexes);
  // sent[2] is pack slot 3, still holding its four bread.
  EXPECT_EQ(sent[2].ItemID(), kBread) << "records go as they are";
}

}  // namespace
