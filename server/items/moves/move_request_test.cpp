/*
 * Exercises modItem_Move_Item_2 through the MoveTest fixture: each test sends one request and then
 * checks what the mover was told and where the item ended up. In these tests type 1 pushes a map
 * item, 2 picks one up, 3 drops from a pack slot, 4 gives to a receiver, 50 readies equipment and
 * 150 takes it off. The tests cover the entry checks, refused type numbers, arming and unarming,
 * and the stage that gets logged for an index out of range.
 */
#include "items/moves/move_request.h"

#include "items/moves/move_test_fixture.h"

namespace {

// Item numbers for the definitions made in SetUp; kStone follows as 2.
enum : std::int16_t { kHelm = 1, kStone };

class MoveRequestTest : public MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    Def(kHelm, "Helm", ItemClassArmor).ArmorSpot = 1;
    Def(kStone, "Stone");
  }
};

// Every case is sent with every supported type, so no move type can slip past the entry checks.
// The stone still in slot 1 shows that nothing moved. Only the plain admin (Admin -1, SuperAdmin
// 0) is told why; a dead or passed-out mover gets silence.
TEST_F(MoveRequestTest, EntryChecksStopBeforeAnyMoveType) {
  struct Case {
    const char* what;
    std::int16_t admin, superAdmin, life, passedOut;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases = {
      {"plain admin", -1, 0, 10, 0, {"Admins may not manipulate items"}},
      {"dead", 0, 0, 0, 0, {}},
      {"passed out", 0, 0, 10, 1, {}},
  };
  for (const Case& c : cases) {
    for (const int type : {1, 2, 3, 4, 50, 150}) {
      Mover().Admin = c.admin;
      Mover().SuperAdmin = c.superAdmin;
      Mover().Life = c.life;
      Mover().PassedOut = c.passedOut;
      Mover().Inventory[1] = Stack(kStone, 1);
      world.Clear();
      Move(1, type, 1, 11, 11);
      EXPECT_EQ(Texts(), c.told) << c.what << " type " << type;
      EXPECT_EQ(Mover().Inventory[1].ItemID, kStone) << c.what << " type " << type;
    }
  }
}

TEST_F(MoveRequestTest, UnsupportedTypesAndAdminArmingAreRefused) {
  // These numbers sit just outside the handled ranges, so each one falls through to the generic
  // refusal.
  for (const int type : {0, 5, 49, 70, 149, 170, 255}) {
    world.Clear();
    Move(1, type, 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Move item failed. Not supported yet."}) << type;
  }
  // An admin who is also a super admin gets the same generic text for 50, 69, 150 and 169. 70 and
  // 170 are refused for anyone, so these four values are the ends of the arming ranges.
  Mover().Admin = Mover().SuperAdmin = -1;
  Mover().Inventory[3] = Stack(kHelm, 1);
  for (const int type : {50, 69, 150, 169}) {
    world.Clear();
    Move(1, type, 3);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Move item failed. Not supported yet."}) << type;
  }
  EXPECT_EQ(Mover().HeadArmor.ItemID, 0);
}

TEST_F(MoveRequestTest, ArmingReadiesAndUnarmingGivesBack) {
  Mover().Inventory[3] = Stack(kHelm, 1);
  Move(1, 50, 3);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You ready Helm"});
  EXPECT_EQ(Mover().HeadArmor.ItemID, kHelm);
  EXPECT_EQ(Mover().Inventory[3].ItemID, 0);
  world.Clear();
  // Unarming takes index 0. The helm goes back to the first free slot (1, since slot 3 was emptied
  // by the arm), and nothing is said.
  Move(1, 150, 0);
  EXPECT_EQ(Mover().HeadArmor.ItemID, 0);
  EXPECT_EQ(Mover().Inventory[1].ItemID, kHelm);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(MoveRequestTest, AnItemThatDoesNotFitTheSpotIsRefused) {
  Mover().Inventory[3] = Stack(kStone, 1);
  Move(1, 50, 3);
  EXPECT_EQ(LastText(), "You cannot put item there.");
  EXPECT_EQ(Mover().Inventory[3].ItemID, kStone);
  world.Clear();
  Move(1, 50, 4);  // an empty slot
  EXPECT_TRUE(Texts().empty());
}

// Each type stops at its own stage: pick-up 1, push 2, drop 3 (slot 51 is past the pack), give 4
// (receiver 32000), arm 5. Nothing is told, and the stone stays put.
TEST_F(MoveRequestTest, AnIndexOutOfRangeIsLoggedWithTheStageReached) {
  struct Case {
    int type;
    std::int32_t index;
    std::int16_t receiver;
    const char* stage;
  };
  Mover().Inventory[1] = Stack(kStone, 1);
  for (const Case& c : {Case{2, 999999, 0, "stage=1"}, Case{1, 999999, 0, "stage=2"}, Case{3, 51, 0, "stage=3"},
                        Case{4, 1, 32000, "stage=4"}, Case{50, 0, 0, "stage=5"}}) {
    world.Clear();
    Move(1, c.type, c.index, 11, 10, 0, c.receiver);
    EXPECT_TRUE(Logged(world, std::string("Error_modItem_Move_Item_2 : Subscript out of range : ").append(c.stage)))
        << c.type;
    EXPECT_TRUE(Texts().empty()) << c.type;
  }
  EXPECT_EQ(Mover().Inventory[1].ItemID, kStone);
}

}  // namespace
