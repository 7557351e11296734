/*
 * Tests for pushing a map item onto a nearby cell, which is move type 1 in the Move helper, with
 * the item's pool index in place of a slot. The fixture defines a plain crate, a container chest
 * and an unmovable pillar. The cases cover the strength limit, the messages for leaving and
 * arriving, each refusal, ownership on a blocked push and an administrator's free reach.
 */
#include <functional>

#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/moves/move_test_fixture.h"

namespace {

enum : std::int16_t { kCrate = 1, kChest, kPillar };

class MapPushTest : public MoveTest {
 public:
  void SetUp() override {
    MoveTest::SetUp();
    Def(kCrate, "Crate");
    Def(kChest, "Chest", ItemClassContainer).Burden = 100;
    Def(kPillar, "Pillar").NotMovable = -1;
  }
};

TEST_F(MapPushTest, StrengthDecidesWhatCanBeShifted) {
  struct Case {
    std::int16_t strength;
    std::int16_t itemID;
    std::int16_t burden;
    std::int32_t contents;
    bool moves;
  };
  // An item is too heavy when (Burden + contents) / 100 exceeds the effective strength. 4000/100 =
  // 40 is not above 40, so that crate moves, while 40.01 does not. For the chest, (100 + 5000)/100
  // = 51 moves at strength 51 and fails at 50.
  for (const Case& c : {Case{40, kCrate, 4000, 0, true}, Case{40, kCrate, 4001, 0, false},
                        Case{51, kChest, 100, 5000, true}, Case{50, kChest, 100, 5000, false}}) {
    Mover().Strength = c.strength;
    ItemDefs.at(c.itemID).Burden = c.burden;
    const std::int32_t item = Lay(c.itemID, 11, 11, 3);  // the stack's size does not count
    if (c.contents > 0) {
      Items.at(item).ContainerIndex = modItem_Get_New_Container();
      Containers.at(Items.at(item).ContainerIndex).ItemTotal = c.contents;
    }
    world.Clear();
    Move(1, 1, item, 11, 9);
    EXPECT_EQ(At(11, 9) == item, c.moves) << c.strength << " " << c.burden;
    if (!c.moves) {
      EXPECT_EQ(LastText(), "Move item failed. Too heavy for you to move.");
    }
    modItem_Del_Item(item, 0);
  }
}

TEST_F(MapPushTest, AMovedItemIsShownGoneAndArrived) {
  const std::int32_t crate = Lay(kCrate, 11, 11);
  Move(1, 1, crate, 11, 9);
  EXPECT_EQ(At(11, 11), 0);
  EXPECT_EQ(At(11, 9), crate);
  // The bystander is first told the old cell is empty (spot 0) and then that the crate arrived
  // (spot 1).
  EXPECT_EQ(SpotsSentTo(world, 2), (std::vector<int>{0, 1}));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(MapPushTest, Refusals) {
  struct Case {
    const char* what;
    std::function<std::int32_t(MapPushTest&)> setUp;
    int x, y;
    // An empty string means the case expects no text at all, as for an item on another level,
    // which Move_On_Map leaves silently.
    const char* refusal;  // "" for silence
  };
  const std::vector<Case> cases = {
      {"a free pool entry", [](MapPushTest&) { return 0; }, 11, 9, "Move item failed"},
      {"not where the map says",
       [](MapPushTest& t) {
         const std::int32_t i = t.Lay(kCrate, 11, 11);
         MapItems.at(11, 11, 0) = 0;
         return i;
       },
       11, 9, "Move item failed"},
      {"another level", [](MapPushTest& t) { return t.world.Item(kCrate, 11, 11, 1); }, 11, 9, ""},
      {"unmovable", [](MapPushTest& t) { return t.Lay(kPillar, 11, 11); }, 11, 9, "That object is un-movable."},
      {"item out of reach", [](MapPushTest& t) { return t.Lay(kCrate, 12, 11); }, 11, 11, "Move item failed. Too far."},
      {"target out of reach", [](MapPushTest& t) { return t.Lay(kCrate, 11, 11); }, 12, 12,
       "Move item failed. Too far."},
      {"someone on the target", [](MapPushTest& t) { return t.Lay(kCrate, 11, 11); }, 11, 10,
       "Move failed. Blocked by a player."},
  };
  for (const Case& c : cases) {
    const std::int32_t item = c.setUp(*this);
    const ItemRecord before = Items.at(item);
    world.Clear();
    Move(1, 1, item, c.x, c.y);
    EXPECT_EQ(Texts(), c.refusal[0] ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Items.at(item), before) << c.what;
    // Every map cell is cleared so items laid by one case never block or answer for the next.
    for (auto& cell : MapItems.Cells()) cell = 0;
  }
}

TEST_F(MapPushTest, ABlockedPushLeavesATemporaryItemAsItWas) {
  // Land parcel (0,0) belongs to the mover, so a successful push hands the temporary crate to him.
  // The blocked push before it must change neither Lifetime nor owner.
  Land_Owner_Map.at(0, 0).OwnerUUID = 1;  // the mover's own land would hand it to him
  const std::int32_t crate = Lay(kCrate, 11, 11);
  Items.at(crate).Lifetime = 3;
  Items.at(crate).OwnerUUID = 0;
  Move(1, 1, crate, 11, 10);
  EXPECT_EQ(LastText(), "Move failed. Blocked by a player.");
  EXPECT_EQ(Items.at(crate).Lifetime, 3);
  EXPECT_EQ(Items.at(crate).OwnerUUID, 0);
  Move(1, 1, crate, 11, 9);
  EXPECT_EQ(Items.at(crate).Lifetime, 0);
  EXPECT_EQ(Items.at(crate).OwnerUUID, 1);
}

TEST_F(MapPushTest, AnAdministratorPushesAnythingAnywhereOnHisLevel) {
  Mover().Admin = Mover().SuperAdmin = Mover().UltraAdmin = -1;
  ItemDefs.at(kPillar).Burden = 30000;
  const std::int32_t pillar = Lay(kPillar, 30, 30);
  Move(1, 1, pillar, 2, 35);
  EXPECT_EQ(At(2, 35), pillar);
  // The failure surfaces through the request guard, whose error text carries stage=2 for a push,
  // and the pillar stays where it was.
  Move(1, 1, pillar, 99, 2);  // off the map
  EXPECT_TRUE(Logged(world, "Error_modItem_Move_Item_2 : Subscript out of range : stage=2"));
  EXPECT_EQ(At(2, 35), pillar);
}

}  // namespace
