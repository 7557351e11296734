/*
 * Tests the container functions in a small test world: stacking and free-slot adds with the room
 * check asked before each add, clamped removal, growth of the record table, the spawn search,
 * linked delivery, and the messages sent when a container is shown. SetUp gives coins a stackable
 * definition with burden 2, swords burden 5 and the scroll an ancient script, with a stack limit
 * of 10; the expected slots and totals below follow from those numbers. TearDown sets the
 * container and text tables back to 50 records, which the growth test relies on. Most tests walk a
 * table of cases and name the case in each failure.
 */
#include "items/containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/location_messages.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kCoin = 1;    // stackable, burden 2
constexpr std::int16_t kSword = 2;   // one of a kind, burden 5
constexpr std::int16_t kScroll = 3;  // written in an ancient script

class ContainersTest : public ViewTest {
 public:
  ContainersTest() : ViewTest(40) {}
  void SetUp() override {
    ItemDef& coin = world.Definition(kCoin);
    coin.Stackable = -1;
    coin.Burden = 2;
    world.Definition(kSword).Burden = 5;
    world.Definition(kScroll).Ancient = -1;
    Settings.ITEMSTACKLIMIT = 10;
  }
  void TearDown() override {
    Containers.Redim(50, false);
    ItemTexts.Redim(50, false);
  }
  // Builds an item with only the fields these tests vary; Data1 and the text index default to 0,
  // which keeps a stackable item eligible to stack.
  static ItemRecord Thing(std::int16_t id, std::int32_t qty, std::int16_t data1 = 0, std::int32_t text = 0) {
    ItemRecord item;
    item.ItemID = id;
    item.Quantity = qty;
    item.Data1 = data1;
    item.TextIndex = text;
    return item;
  }
};

TEST_F(ContainersTest, AddingStacksOnlyPlainEqualItemsUpToTheLimit) {
  const std::int32_t box = modItem_Get_New_Container();
  ASSERT_EQ(box, 1);
  // The steps run in order on one box: coins of 3 and 4 make 7 in slot 1; the coin with Data1 and
  // the written coin each open a slot; 3 more bring slot 1 to exactly 10; 2 plain coins join the
  // written slot 3, since only the incoming item's writing blocks stacking; 8 would make 18 or 11
  // and so opens slot 4.
  struct Step {
    const char* what;
    ItemRecord item;
    std::int16_t slot;   // the slot that takes it, 0 when full
    std::int32_t slotQty;
  } steps[] = {
      {"a first stack", Thing(kCoin, 3), 1, 3},
      {"joins it", Thing(kCoin, 4), 1, 7},
      {"Data1 set: a slot of its own", Thing(kCoin, 1, 9), 2, 1},
      {"written on: a slot of its own", Thing(kCoin, 1, 0, 4), 3, 1},
      {"reaches the limit exactly", Thing(kCoin, 3), 1, 10},
      {"a slot's writing does not stop a stack", Thing(kCoin, 2), 3, 3},
      {"would pass every stack: a new slot", Thing(kCoin, 8), 4, 8},
      {"not stackable", Thing(kSword, 1), 5, 1},
      {"not stackable, even when equal", Thing(kSword, 1), 6, 1},
  };
  for (const Step& s : steps) {
    // The room check is asked first and must agree with the add that follows.
    EXPECT_EQ(modItem_Is_Room_In_Container(box, s.item, s.item.Quantity), -1) << s.what;
    EXPECT_EQ(modItem_Add_To_Container(box, s.item), s.slot) << s.what;
    EXPECT_EQ(Containers(box).Slots(s.slot).Quantity, s.slotQty) << s.what;
    // After every add, the stored total must equal a fresh sum over the slots.
    EXPECT_EQ(Containers(box).ItemTotal, Container_Burden(Containers(box))) << s.what;
  }
  // Slots 1 to 4 hold 10, 1, 3 and 8 coins at burden 2, and slots 5 and 6 a sword each at 5: 44 +
  // 10 = 54.
  EXPECT_EQ(Containers(box).ItemTotal, 2 * (10 + 1 + 3 + 8) + 5 * 2);
  EXPECT_EQ(Containers(box).Slots(3).TextIndex, 4) << "the whole record goes in";

  // Fills slots 7 to 20 with swords, leaving no empty slot.
  for (int s = 7; s <= 20; ++s) modItem_Add_To_Container(box, Thing(kSword, 1));
  // A snapshot, to show that a refused add changes nothing in the record.
  const ContainerRecord full = Containers(box);
  EXPECT_EQ(modItem_Is_Room_In_Container(box, Thing(kSword, 1), 1), 0);
  EXPECT_EQ(modItem_Add_To_Container(box, Thing(kSword, 1)), 0);
  EXPECT_EQ(Containers(box), full);
  EXPECT_EQ(modItem_Is_Room_In_Container(box, Thing(kCoin, 1, 5), 1), 0) << "Data1 set: free slots alone count";
  // Slot 1 is at the limit and slot 2 has Data1, but slot 3 holds 3 and 3 + 7 = 10 fits; 8 fits no
  // stack, and no slot is empty.
  EXPECT_EQ(modItem_Is_Room_In_Container(box, Thing(kCoin, 7), 7), -1) << "slot 3 takes 7 more";
  EXPECT_EQ(modItem_Is_Room_In_Container(box, Thing(kCoin, 8), 8), 0);
  // The add lands where the room check found space, in slot 3.
  EXPECT_EQ(modItem_Add_To_Container(box, Thing(kCoin, 7)), 3);
  EXPECT_EQ(Containers(box).ItemTotal, Container_Burden(Containers(box)));
  EXPECT_EQ(modItem_Is_Container_Empty(box), 0);
}

TEST_F(ContainersTest, TakingOutClampsToTheSlotAndRefusesNothingOrLess) {
  const std::int32_t box = modItem_Get_New_Container();
  // Slot 1 gets 6 coins and slot 2 a sword with Data1 set.
  modItem_Add_To_Container(box, Thing(kCoin, 6));
  modItem_Add_To_Container(box, Thing(kSword, 1, 3));
  // The cases run in order on one box: 0 and -3 take nothing, 2 leaves 4, 100 clamps to those 4
  // and frees the slot, and a later take finds it empty.
  struct Case {
    std::int16_t slot;
    std::int32_t asked, taken;
    std::int16_t takenID;
    std::int32_t left;  // in the slot afterwards
  } cases[] = {
      {1, 0, 0, 0, 6},
      {1, -3, 0, 0, 6},
      {1, 2, 2, kCoin, 4},
      {1, 100, 4, kCoin, 0},  // the whole slot, which is freed
      {1, 1, 0, 0, 0},        // nothing left to take
      {2, 1, 1, kSword, 0},
  };
  for (const Case& c : cases) {
    std::int32_t qty = c.asked;
    ItemRecord taken;
    // A non-blank start value shows that Taken is blanked even when nothing is taken.
    taken.ItemID = 99;
    modItem_Remove_From_Container(box, c.slot, qty, taken);
    EXPECT_EQ(qty, c.taken) << c.asked;
    EXPECT_EQ(taken.Quantity, c.taken) << c.asked;
    EXPECT_EQ(taken.ItemID, c.takenID) << c.asked;
    EXPECT_EQ(Containers(box).Slots(c.slot).Quantity, c.left) << c.asked;
    EXPECT_EQ(Containers(box).ItemTotal, Container_Burden(Containers(box))) << c.asked;
  }
  EXPECT_EQ(modItem_Is_Container_Empty(box), -1);
  EXPECT_EQ(Containers(box).Slots(1), BlankItem);
  EXPECT_EQ(Containers(box).ItemTotal, 0);

  std::int32_t qty = 5;
  ItemRecord taken;
  taken.ItemID = 9;
  // Slot 21 lies past the 20 slots, so the take fails inside Guard, the outputs stay cleared, and
  // one log line records the failure.
  modItem_Remove_From_Container(box, 21, qty, taken);
  EXPECT_EQ(qty, 0) << "a slot that does not exist gives nothing";
  EXPECT_EQ(taken, BlankItem);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Remove_From_Container : Subscript out of range"});
}

TEST_F(ContainersTest, AFullTableGrowsByTenAndHandsOutTheFifthNewRecordFirst) {
  // Marks all 50 records left by TearDown as in use.
  for (int i = 1; i <= 50; ++i) Containers(i).InUse = -1;
  EXPECT_EQ(modItem_Get_New_Container(), 55);
  EXPECT_EQ(Containers.Upper(), 60);
  // The grown table's free records from 51 on come before 55 in the scan from 1.
  EXPECT_EQ(modItem_Get_New_Container(), 51);
  EXPECT_EQ(Containers(51).InUse, -1);
  EXPECT_EQ(Containers(52).InUse, 0);
  // A freed low record still holding an item is reused first and handed out blank.
  Containers(3).InUse = 0;
  Containers(3).Slots(1).ItemID = 7;
  EXPECT_EQ(modItem_Get_New_Container(), 3);
  EXPECT_EQ(Containers(3).Slots(1), BlankItem);
}

TEST_F(ContainersTest, TheSpawnTestFindsTheSpawnedItem) {
  const std::int32_t box = modItem_Get_New_Container();
  ItemSpawnRecord spawn;
  spawn.ItemID = kSword;
  // An empty record finds nothing; after a coin and a sword are added, only the sword matches, and
  // a scroll spawn is not found.
  EXPECT_EQ(modItem_Is_In_Container(box, spawn, 0), 0);
  modItem_Add_To_Container(box, Thing(kCoin, 1));
  modItem_Add_To_Container(box, Thing(kSword, 1));
  EXPECT_EQ(modItem_Is_In_Container(box, spawn, 0), -1);
  spawn.ItemID = kScroll;
  EXPECT_EQ(modItem_Is_In_Container(box, spawn, 0), 0);
}

TEST_F(ContainersTest, LinkedItemsDeliverIntoTheirPartners) {
  // a and b share link 7 with only a holding a record, while lone is the only item with link 9.
  const std::int32_t a = world.Item(kSword, 10, 10);
  const std::int32_t b = world.Item(kSword, 12, 10);
  const std::int32_t lone = world.Item(kSword, 14, 10);
  Items(a).ContainerLink = Items(b).ContainerLink = 7;
  Items(a).ContainerIndex = modItem_Get_New_Container();
  Items(lone).ContainerLink = 9;
  Items(lone).ContainerIndex = modItem_Get_New_Container();

  EXPECT_EQ(modItem_Container_Index(lone), Items(lone).ContainerIndex) << "nobody shares its link";
  EXPECT_EQ(Items(b).ContainerIndex, 0);
  // Asking for a gives b, its partner, a fresh record and delivers into it.
  const std::int32_t intoB = modItem_Container_Index(a);
  EXPECT_GT(intoB, 0) << "the partner without a record is given one";
  EXPECT_EQ(Items(b).ContainerIndex, intoB);
  EXPECT_EQ(Containers(intoB).InUse, -1);
  EXPECT_EQ(modItem_Container_Index(b), Items(a).ContainerIndex);

  // c joins link 7 after a and b in the pool, so each search meets an earlier member first.
  const std::int32_t c = world.Item(kSword, 16, 10);
  Items(c).ContainerLink = 7;
  EXPECT_EQ(modItem_Container_Index(c), Items(a).ContainerIndex) << "the lowest member";
  EXPECT_EQ(modItem_Container_Index(a), Items(b).ContainerIndex) << "the next lowest";
  EXPECT_EQ(modItem_Container_Index(b), Items(a).ContainerIndex);
  // No search ever reaches c as partner, so it is never given a record.
  EXPECT_EQ(Items(c).ContainerIndex, 0) << "its own record is not needed";

  // Coins with Data1 never stack, so twenty of them fill every slot of a's record.
  for (int s = 1; s <= 20; ++s) modItem_Add_To_Container(Items(a).ContainerIndex, Thing(kCoin, 1, 1));
  // A full partner gives 0 rather than the asker's own record.
  EXPECT_EQ(modItem_Container_Index(c), 0) << "the linked container is full";
  EXPECT_EQ(modItem_Container_Index(b), 0);
}

TEST_F(ContainersTest, ShowingAContainerSendsEachSlotAndItsWriting) {
  world.Character(1, 1, 20, 20);
  // Directory entry 3 is the writer of the first two writings.
  PlayerDirectory(3).Name.Assign("Scribe");
  const std::int32_t box = modItem_Get_New_Container();
  // A coin with Data1 set, shown with its writing; the leading spaces are trimmed in the message.
  ItemRecord note = Thing(kCoin, 4, 2);
  modItem_Set_Writing(note, "  Meet at dawn", 3);
  // The scroll's ancient script means its writing is not sent.
  ItemRecord rune = Thing(kScroll, 1);
  modItem_Set_Writing(rune, "Old words", 3);
  ItemRecord unsigned_ = Thing(kSword, 1);
  // Written by -1, and the expected text below ends with an empty writer name.
  modItem_Set_Writing(unsigned_, "Found", -1);
  // Marks in the stored text are stripped before sending, as the expected text below shows.
  ItemTexts(unsigned_.TextIndex).Text.Assign("Found @@\\\\//PROFILE LAY");  // from an older store
  Containers(box).Slots(2) = note;
  Containers(box).Slots(5) = rune;
  Containers(box).Slots(20) = unsigned_;
  // Drops what setup sent, so only the showing is counted.
  world.Clear();

  modItem_Send_Container(1, box);
  const std::vector<Bytes> got = world.SentTo(1);
  // Three items and two writings make five messages, since the scroll's writing is not sent.
  ASSERT_EQ(got.size(), 5u);
  struct Shown {
    std::size_t message;
    std::int16_t slot, itemID;
    std::int32_t quantity;
  } shown[] = {{0, 2, kCoin, 4}, {2, 5, kScroll, 1}, {3, 20, kSword, 1}};
  for (const Shown& s : shown) {
    clsPktItemLocation m;
    m.SetData(got[s.message]);
    EXPECT_EQ(got[s.message][0], 19);
    // Every item is shown at the container spot, 31, with its slot as the index.
    EXPECT_EQ(m.spot(), 31);
    EXPECT_EQ(m.Index(), s.slot);
    EXPECT_EQ(m.ItemID(), s.itemID);
    EXPECT_EQ(m.Quantity(), s.quantity);
  }
  clsPktContainerText text;
  text.ContainerIndex(2);
  text.Text("Meet at dawn ~~~ Scribe");
  EXPECT_EQ(got[1].size(), 228u);
  // The text message is compared byte for byte with one built from the same fields.
  EXPECT_EQ(got[1], text.GetData());
  text.ContainerIndex(20);
  text.Text("Found PROFILE LAY ~~~ ");
  EXPECT_EQ(got[4], text.GetData()) << "no marks, and no name for a writer the directory lacks";
  // Every message in the run, item and text alike, goes out with -1 for check byte and checksum.
  for (const SentMessage& m : world.sent) {
    EXPECT_EQ(m.checkByte, -1);
    EXPECT_EQ(m.checksum, -1);
  }
}

TEST_F(ContainersTest, AnEmptyContainerSaysSo) {
  world.Character(1, 1, 20, 20);
  const std::int32_t box = modItem_Get_New_Container();
  world.Clear();
  modItem_Send_Container(1, box);
  // The notice is the only text, with 6 as its color, and the connection receives two raw messages
  // in all.
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("This container is empty", 6)});
  EXPECT_EQ(world.SentTo(1).size(), 2u);
}

}  // namespace
