/*
 * Tests picking an item up off the map through MoveTest's Move, with connection 2 watching as a
 * bystander. It covers the quantity taken from a stack, the refusals and their texts, a chest
 * carried with its container, what administrators bypass, the ball announcement and runes going
 * into the rune bag. The fixture defines one item kind per rule under test, so a case trips the
 * check it names, and its helpers build filled containers and a full pack. Most tests check the
 * pool record, the map cell and the messages together, since a pick-up changes all three.
 */
#include <functional>

#include "items/containers.h"
#include "items/moves/move_test_fixture.h"

namespace {

enum : std::int16_t { kCoin = 1, kStatue, kAmulet, kBag, kChest, kBall, kRune, kGarlic, kVampireCharm, kPillar };

class PickUpTest : public MoveTest {
 public:
  // Each definition switches on one rule (-1 as true): coins stack, the statue has size 5, the
  // amulet is one-allowed, garlic and the charm exclude each other and the pillar can't be moved;
  // bag and chest are containers, and the ball and rune have their own classes.
  void SetUp() override {
    MoveTest::SetUp();
    Def(kCoin, "Coin").Stackable = -1;
    Def(kStatue, "Statue").Size = 5;
    Def(kAmulet, "Amulet").OneAllowed = -1;
    Def(kBag, "Bag", ItemClassContainer);
    Def(kChest, "Chest", ItemClassContainer);
    Def(kBall, "Ball", ItemClassBall);
    Def(kRune, "Rune", ItemClassRune).Rarity = 4;
    Def(kGarlic, "Garlic").ExcludeItem[1] = kVampireCharm;  // an empty list is never tested
    Def(kVampireCharm, "Vampire Charm").ExcludeItem[1] = kGarlic;
    Def(kPillar, "Pillar").NotMovable = -1;
  }
  // Builds a fresh container whose slots, from 1 on, hold one of each listed id in order;
  // ItemTotal is not set here, so a test that relies on it sets it itself.
  std::int32_t Box_With(std::initializer_list<std::int16_t> items) {
    const std::int32_t box = modItem_Get_New_Container();
    int s = 1;
    for (const std::int16_t id : items) Containers.at(box).Slots[s++] = Stack(id, 1);
    return box;
  }
  // Fills all 50 pack slots with single coins, so a pick-up that needs a free pack slot finds
  // none.
  void Fill_Pack() {
    for (int s = 1; s <= 50; ++s) Mover().Inventory[s] = Stack(kCoin, 1);
  }
};

TEST_F(PickUpTest, TheQuantityAskedIsSettledAgainstTheStack) {
  struct Case {
    std::int32_t asked;
    std::int32_t taken;
  };
  // Asking 0 takes the whole stack of 10, 25 is cut down to the 10 lying there, 10 takes all, and
  // 3 leaves 7 on the cell.
  for (const Case& c : {Case{0, 10}, Case{25, 10}, Case{10, 10}, Case{3, 3}}) {
    // Slot 1 is emptied each round so the stack lands in it afresh.
    Mover().Inventory[1] = BlankItem;
    const std::int32_t coins = Lay(kCoin, 11, 11, 10);
    world.Clear();
    Move(1, 2, coins, 0, 0, c.asked);
    EXPECT_EQ(Mover().Inventory[1].ItemID, kCoin) << c.asked;
    EXPECT_EQ(Mover().Inventory[1].Quantity, c.taken) << c.asked;
    const auto seen = ItemMessagesTo(world, 2);  // the bystander's view of the cell
    ASSERT_FALSE(seen.empty()) << c.asked;
    // Taking the whole stack empties the cell and frees the pool entry; a partial take leaves the
    // same entry on the cell holding the rest.
    if (c.taken == 10) {
      EXPECT_EQ(At(11, 11), 0) << c.asked;
      EXPECT_EQ(Items.at(coins).ItemID, 0) << "the pool entry is freed";
      EXPECT_EQ(seen.back().spot(), 0) << c.asked;
    } else {
      EXPECT_EQ(At(11, 11), coins);
      EXPECT_EQ(Items.at(coins).Quantity, 7);
      EXPECT_EQ(seen.back().spot(), 1) << "the rest is shown again";
      EXPECT_EQ(seen.back().Quantity(), 7);
      // The leftover stack is deleted so the next round's Lay starts on an empty cell.
      modItem_Del_Item(coins, 0);
    }
    EXPECT_EQ(SpotsSentTo(world, 1).front(), 2) << "the pack slot is sent as put";
  }
}

TEST_F(PickUpTest, RefusalsOfAnOrdinaryMover) {
  struct Case {
    const char* what;
    std::function<std::int32_t(PickUpTest&)> setUp;  // the item to pick up
    const char* refusal;                             // "" for silence
  };
  // Each setUp builds its situation and returns the pool index to pick up; the first three cases
  // (another level, a map cell that doesn't name the item, a free entry) are refused without any
  // text.
  const std::vector<Case> cases = {
      {"another level", [](PickUpTest& t) { return t.world.Item(kCoin, 11, 11, 1); }, ""},
      {"not where the map says",
       [](PickUpTest& t) {
         const std::int32_t i = t.Lay(kCoin, 11, 11);
         // The record still says (11, 11), but the map cell no longer names it.
         MapItems.at(11, 11, 0) = 0;
         return i;
       },
       ""},
      {"a free pool entry", [](PickUpTest&) { return 0; }, ""},
      {"unmovable", [](PickUpTest& t) { return t.Lay(kPillar, 11, 11); }, "That object is un-movable."},
      {"two cells away", [](PickUpTest& t) { return t.Lay(kCoin, 12, 11); }, "Pickup item failed. Get closer."},
      {"extra large", [](PickUpTest& t) { return t.Lay(kStatue, 9, 9); }, "Pickup item failed. Too big."},
      {"over twice the burden",
       [](PickUpTest& t) {
         Mover().Burden = 1500;
         return t.Lay(kCoin, 11, 11, 501);
       },
       "Pickup item failed. You are over burdened."},
      {"a second one-allowed item, held in a bag",
       [](PickUpTest& t) {
         // The amulet sits inside a bag in the pack, so the one-allowed check has to look into
         // carried containers.
         Mover().Inventory[7] = Stack(kBag, 1);
         Mover().Inventory[7].ContainerIndex = t.Box_With({kAmulet});
         return t.Lay(kAmulet, 11, 11);
       },
       "You may only carry one of that item at any time."},
      {"excluded by a carried item",
       [](PickUpTest& t) {
         Mover().Inventory[7] = Stack(kVampireCharm, 1);
         return t.Lay(kGarlic, 11, 11);
       },
       "An item you are carrying is excluding you from having this item."},
      {"a chest holding two one-allowed items",
       [](PickUpTest& t) {
         // The chest's own contents hold two amulets; this refusal adds the offending item's name
         // after a colon.
         const std::int32_t chest = t.Lay(kChest, 11, 11);
         Items.at(chest).ContainerIndex = t.Box_With({kCoin, kAmulet, kAmulet});
         return chest;
       },
       "You may only carry one of that item at any time: Amulet"},
      {"a chest holding what the mover has",
       [](PickUpTest& t) {
         Mover().Inventory[7] = Stack(kAmulet, 1);
         const std::int32_t chest = t.Lay(kChest, 11, 11);
         Items.at(chest).ContainerIndex = t.Box_With({kAmulet});
         return chest;
       },
       "You may only carry one of that item at any time: Amulet"},
      {"a full pack, even for a stackable item",
       [](PickUpTest& t) {
         // Coins stack, yet a full pack still refuses them.
         t.Fill_Pack();
         return t.Lay(kCoin, 11, 11);
       },
       "Pickup item failed. You have too many items."},
  };
  // Every case must leave the item record and the pack just as they were; burden, pack and map are
  // reset between cases so one case's setup can't trip the next.
  for (const Case& c : cases) {
    Mover().Burden = 0;
    for (int s = 1; s <= 50; ++s) Mover().Inventory[s] = BlankItem;
    const std::int32_t item = c.setUp(*this);
    const ItemRecord before = Items.at(item);
    const auto pack = Mover().Inventory;
    world.Clear();
    Move(1, 2, item);
    // An empty refusal string means no text may be sent at all.
    EXPECT_EQ(Texts(), c.refusal[0] ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Items.at(item), before) << c.what;
    EXPECT_TRUE(Mover().Inventory == pack) << c.what;
    // All map cells are cleared, since several cases lay items on (11, 11).
    for (auto& cell : MapItems.Cells()) cell = 0;
  }
}

TEST_F(PickUpTest, AChestIsTakenWithItsContents) {
  const std::int32_t chest = Lay(kChest, 11, 11);
  const std::int32_t box = Box_With({kAmulet, kCoin});
  Items.at(chest).ContainerIndex = box;
  Containers.at(box).ItemTotal = 2;
  Move(1, 2, chest);
  // The chest goes into the pack keeping the same container index, so its contents come along in
  // the same container.
  EXPECT_EQ(Mover().Inventory[1].ItemID, kChest);
  EXPECT_EQ(Mover().Inventory[1].ContainerIndex, box);
  EXPECT_EQ(Containers.at(box).InUse, -1) << "the container stays with the carried chest";
  EXPECT_EQ(Mover().Burden, 3);
}

// Full administrator flags let the mover take an unmovable pillar far off and owned by another
// UUID, but a coin whose map cell doesn't name it is still refused and stays in the pool.
TEST_F(PickUpTest, AnAdministratorSkipsTheTestsButNotTheMap) {
  Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = -1;
  const std::int32_t pillar = Lay(kPillar, 30, 30);
  Items.at(pillar).OwnerUUID = 9;
  Move(1, 2, pillar);
  EXPECT_EQ(Mover().Inventory[1].ItemID, kPillar);
  const std::int32_t phantom = Lay(kCoin, 31, 31);
  MapItems.at(31, 31, 0) = 0;
  Move(1, 2, phantom);
  EXPECT_EQ(Mover().Inventory[2].ItemID, 0);
  EXPECT_EQ(Items.at(phantom).ItemID, kCoin);
}

// The bystander is told of the ball before the full-pack refusal is given, and the ball stays on
// its cell.
TEST_F(PickUpTest, ABallIsAnnouncedBeforeTheRoomTest) {
  Fill_Pack();
  const std::int32_t ball = Lay(kBall, 11, 11);
  Move(1, 2, ball);
  EXPECT_EQ(Texts(2), std::vector<std::string>{"Mover picked up Ball"});
  EXPECT_EQ(LastText(), "Pickup item failed. You have too many items.");
  EXPECT_EQ(At(11, 11), ball);
}

// A bag holding 150 of this rune takes 50 of the 80 to reach the limit of 200, leaving 30 on the
// map; at 200 it takes none and reports the maximum.
TEST_F(PickUpTest, RunesTakeWhatTheBagHoldsAndLeaveTheRest) {
  Fill_Pack();  // runes go to the bag, not the pack
  Mover().RuneBag[5] = 150;
  const std::int32_t runes = Lay(kRune, 11, 11, 80);
  Move(1, 2, runes);
  EXPECT_EQ(At(11, 11), runes);
  EXPECT_EQ(Items.at(runes).Quantity, 30);
  Mover().RuneBag[5] = 200;
  world.Clear();
  Move(1, 2, runes);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You have the MAX(200) for this rune."});
  EXPECT_EQ(Items.at(runes).Quantity, 30);
}

}  // namespace
