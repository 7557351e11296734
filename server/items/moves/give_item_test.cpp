/*
 * Tests for giving an inventory stack to another character, which is move type 4 in the Move
 * helper, with the receiver's index as the last argument. The fixture puts ten coins in the
 * mover's slot 3 and defines items that trip each rule in Move_Give. The cases check what moves,
 * the burdens, the texts each side gets, the item messages sent and the admin log line. Refusals
 * must leave both the giver's slot and the receiver's inventory and burden unchanged.
 */
#include <functional>

#include "items/moves/move_test_fixture.h"

namespace {

enum : std::int16_t { kCoin = 1, kCursed, kAmulet, kGarlic, kCharm, kHammer };

class GiveTest : public MoveTest {
 public:
  void SetUp() override {
    MoveTest::SetUp();
    Def(kCoin, "Coin").Stackable = -1;
    Def(kCursed, "Cursed Ring").NoDrop = -1;
    Def(kAmulet, "Amulet").OneAllowed = -1;
    Def(kGarlic, "Garlic").ExcludeItem[1] = kCharm;
    Def(kCharm, "Charm").ExcludeItem[1] = kGarlic;
    Def(kHammer, "Hammer").Burden = 5;
    Mover().Inventory[3] = Stack(kCoin, 10);
    Mover().Burden = 10;
    world.Clear();
  }
  // Gift texts use the raw item name, which the tests expect padded with spaces to 30 characters;
  // the Trimmed name in the log has no padding.
  static std::string Padded(const std::string& name) { return name + std::string(30 - name.size(), ' '); }
};

TEST_F(GiveTest, TheWholeStackChangesHandsAndBothAreTold) {
  // Both a quantity of 0 and a quantity of 3 must move all ten coins.
  for (const std::int32_t asked : {0, 3}) {
    Mover().Inventory[3] = Stack(kCoin, 10);
    Mover().Burden = 10;
    Other().Inventory[1] = Stack(kHammer, 1);
    // Slot 1 holds the hammer and slot 2 is cleared, so the coins must land in slot 2, the first
    // free one, and the message reports Index 2.
    Other().Inventory[2] = BlankItem;
    Other().Burden = 5;
    world.Clear();
    Move(1, 4, 3, 11, 10, asked, 2);
    EXPECT_EQ(Mover().Inventory[3].ItemID, 0) << asked;
    EXPECT_EQ(Mover().Burden, 0) << asked;
    EXPECT_EQ(Other().Inventory[2].ItemID, kCoin) << asked;
    EXPECT_EQ(Other().Inventory[2].Quantity, 10) << asked;
    // The receiver's burden grows from the hammer's 5 by the whole stack, to 15.
    EXPECT_EQ(Other().Burden, 15) << asked;
    EXPECT_EQ(Texts(1), std::vector<std::string>{"You gave Other 10 " + Padded("Coin")}) << asked;
    EXPECT_EQ(Texts(2), std::vector<std::string>{"Mover gave you 10 " + Padded("Coin")}) << asked;
    const auto got = ItemMessagesTo(world, 2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].spot(), 2);
    EXPECT_EQ(got[0].Index(), 2);
    EXPECT_EQ(got[0].Quantity(), 10);
    EXPECT_EQ(ItemMessagesTo(world, 1).front().spot(), 3);
  }
  // Mover holds no admin rights here, so no gift may be logged.
  EXPECT_FALSE(Logged(world, "GIVENOTE"));
}

TEST_F(GiveTest, Refusals) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int x, y;
    std::int16_t receiver;
    std::vector<std::string> toGiver, toReceiver;
  };
  // Receiver 9 and the mover himself are rejected by Is_Receiver, which sends neither side any
  // text.
  const std::vector<Case> cases = {
      {"a free slot", [] {}, 11, 10, 9, {}, {}},
      {"oneself", [] {}, 10, 10, 1, {}, {}},
      {"across levels", [] { Other().Zpos = 1; }, 11, 10, 2, {"Move item failed. Too far."}, {}},
      {"aimed three cells away", [] {}, 13, 10, 2, {"Move item failed. Too far."}, {}},
      {"receiver three cells away",
       [] {
         Other().Xpos = 13;
         Other().Ypos = 13;
       },
       11,
       11,
       2,
       {"Move item failed. Too far."},
       {}},
      {"not givable",
       [] { Mover().Inventory[3] = Stack(kCursed, 1); },
       11,
       10,
       2,
       {"Move item failed. This item is a NOT GIVABLE."},
       {}},
      {"one allowed, already worn",
       [] {
         Mover().Inventory[3] = Stack(kAmulet, 1);
         Other().Weapon = Stack(kAmulet, 1);
       },
       11,
       10,
       2,
       {"You can only carry one of that item at any time."},
       {"You can only carry one of that item at any time."}},
      {"excluded",
       [] {
         Mover().Inventory[3] = Stack(kGarlic, 1);
         Other().Inventory[5] = Stack(kCharm, 1);
       },
       11,
       10,
       2,
       {"Give item failed: Excluded item."},
       {"Give item failed: Excluded item."}},
      {"a plain administrator receiving", [] { Other().Admin = -1; }, 11, 10, 2, {"Admins may not recieve items"}, {}},
      {"over the strict burden",
       [] {
         Other().MaxBurden = 100;
         Other().Burden = 91;
       },
       11,
       10,
       2,
       {"Move item failed. Other is over burdened."},
       {"Mover cannot give you an item. You are over burdened."}},
      {"a full pack",
       [] {
         for (int s = 1; s <= 50; ++s) Other().Inventory[s] = Stack(kCoin, 1);
       },
       11,
       10,
       2,
       {"Move item failed. Other has too many items."},
       {"Mover cannot give you an item. You have too many items."}},
      {"a super administrator on no rights",
       [] { Mover().Admin = Mover().SuperAdmin = -1; },
       11,
       10,
       2,
       {"@@ cannot give players items"},
       {}},
  };
  for (const Case& c : cases) {
    // Receiver 2 is rebuilt from scratch for each case because the setUp lambdas change his
    // position, rights, burden and inventory.
    Other() = PlayerRecord{};
    world.Character(2, 2, 11, 10, 0, "Other");
    Other().InWorld = -1;
    Other().MaxBurden = 1000;
    Mover().Admin = Mover().SuperAdmin = 0;
    Mover().Inventory[3] = Stack(kCoin, 10);
    c.setUp();
    const PlayerRecord before = Other();
    const ItemRecord slot = Mover().Inventory[3];
    world.Clear();
    Move(1, 4, 3, c.x, c.y, 0, c.receiver);
    EXPECT_EQ(Texts(1), c.toGiver) << c.what;
    EXPECT_EQ(Texts(2), c.toReceiver) << c.what;
    EXPECT_EQ(Mover().Inventory[3], slot) << c.what;
    EXPECT_TRUE(Other().Inventory == before.Inventory) << c.what;
    EXPECT_EQ(Other().Burden, before.Burden) << c.what;
  }
}

TEST_F(GiveTest, TheStrictBurdenLimitItselfIsAllowed) {
  Other().MaxBurden = 100;
  Other().Burden = 90;
  // (12,12) lies two cells diagonally from the mover, inside kGiveReach, so this gift goes through
  // at exactly 100.
  Move(1, 4, 3, 12, 12, 0, 2);  // two cells away, diagonally
  EXPECT_EQ(Other().Burden, 100);
  EXPECT_EQ(Other().Inventory[1].Quantity, 10);
}

TEST_F(GiveTest, NotGivableItemsMayGoToMonstersAndFromAdministrators) {
  Mover().Inventory[3] = Stack(kCursed, 1);
  world.Monster(5, 1, 9, 10);
  // Receiver 5 is a monster with no connection, so NoDrop does not stop the gift and Move_Give
  // itself sends no text.
  Move(1, 4, 3, 9, 10, 0, 5);
  EXPECT_TRUE(Texts().empty()) << "the NPC logic answers for itself";
  Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = -1;
  // The target cell is far out of reach, but givers with Admin set skip the reach test.
  Move(1, 4, 3, 30, 30, 0, 2);
  EXPECT_EQ(Other().Inventory[1].ItemID, kCursed);
  EXPECT_TRUE(Logged(world, "GIVENOTE: Mover gave item Cursed Ring to Other"));
}

TEST_F(GiveTest, ASuperAdministratorsGiftLosesItsMarksUnlessTheReceiverIsOneToo) {
  Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = -1;
  // The gift is run once to a receiver who is not a super administrator, whose marks must be
  // cleared, and once to one who is, whose marks must stay at -1.
  for (const std::int16_t receiverSuper : {std::int16_t{0}, std::int16_t{-1}}) {
    Other().Admin = Other().SuperAdmin = receiverSuper;
    Other().Inventory[1] = BlankItem;
    Mover().Inventory[3] = Stack(kCoin, 1);
    Mover().Inventory[3].NoDegrade = Mover().Inventory[3].NotMovable = -1;
    Mover().Inventory[3].OwnerUUID = 1;
    Move(1, 4, 3, 11, 10, 0, 2);
    const ItemRecord& got = Other().Inventory[1];
    EXPECT_EQ(got.ItemID, kCoin);
    EXPECT_EQ(got.OwnerUUID, 0);
    EXPECT_EQ(got.NoDegrade, receiverSuper) << receiverSuper;
    EXPECT_EQ(got.NotMovable, receiverSuper) << receiverSuper;
  }
}

}  // namespace
