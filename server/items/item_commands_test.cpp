/*
 * Drives the item commands through the text command dispatchers. A character named Keeper in slot
 * 1 on (20, 20) holds super and ultra rights, and definitions are set up for a wall, a cracked
 * wall that fixes into it, a lockable door, a rock marked fixable with no target, a vendor machine
 * and an apple. Said1 gathers the texts sent to connection 1, checks they are orange, keeps the
 * log lines in logged and clears the world, so every call starts fresh. The tests cover the
 * toggles, reset, trigger, move type, wall fixing, find, the lock and vendor lists, giving items,
 * and which rights level each command answers.
 */
#include "items/item_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_give.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kWall = 1;
constexpr std::int16_t kCrackedWall = 2;
constexpr std::int16_t kDoor = 3;
constexpr std::int16_t kRock = 4;
constexpr std::int16_t kVendor = 5;
constexpr std::int16_t kApple = 6;

class ItemCommandsTest : public ViewTest {
 public:
  void SetUp() override {
    Name(kWall, "Stone Wall");
    Name(kCrackedWall, "Cracked Wall");
    world.Definition(kCrackedWall).Fixable = -1;
    world.Definition(kCrackedWall).DegradeItem = kWall;
    Name(kDoor, "Oak Door").Lockable = -1;
    Name(kRock, "Rock").Fixable = -1;  // fixable, but into nothing
    Name(kVendor, "Drink Machine").Class = ItemClassVendor;
    Name(kApple, "Apple");
    PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Keeper");
    me.SuperAdmin = -1;
    me.UltraAdmin = -1;
    Settings.ALLOWSUPERALLRIGHTS = -1;
  }
  void TearDown() override { Containers.Redim(50, false); }

  ItemDef& Name(std::int16_t id, const std::string& name) {
    ItemDef& def = world.Definition(id);
    def.Name.Assign(name);
    return def;
  }
  // The rights test passes false because it also reads refusal texts.
  std::vector<std::string> Said1(bool orange = true) {
    std::vector<std::string> texts;
    for (const Said& s : TextsTo(world, 1)) {
      if (orange) {
        EXPECT_EQ(s.colour, Told("", kTextOrange).colour) << s.text;
      }
      texts.push_back(s.text);
    }
    logged = world.LogLines();
    world.Clear();
    return texts;
  }
  std::vector<std::string> Super(const std::string& text) {
    EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, text)) << text;
    return Said1();
  }
  std::vector<std::string> Ultra(const std::string& text) {
    EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, text)) << text;
    return Said1();
  }
  using Lines = std::vector<std::string>;
  Lines logged;  // what the last command logged
  // The item location messages sent to connection 1.
  int Item_Messages() {
    const std::uint8_t id = clsPktItemLocation().GetData()[0];
    int n = 0;
    for (const auto& m : world.SentTo(1)) n += !m.empty() && m[0] == id ? 1 : 0;
    return n;
  }
};

TEST_F(ItemCommandsTest, TogglesAnswerTrueThenFalse) {
  // The door lies under the caller, and each toggle starts from 0, so the first call answers True
  // (-1) and the second False.
  const std::int32_t k = world.Item(kDoor, 20, 20);
  EXPECT_EQ(Super("/ITEMLOCK"), Lines{"Item locked = True"});
  EXPECT_EQ(Super("/ITEMLOCK"), Lines{"Item locked = False"});
  EXPECT_EQ(Items(k).Locked, 0);
  EXPECT_EQ(Super("/ITEMDEGRADE"), Lines{"Item will NOT degrade = True"});
  EXPECT_EQ(Items(k).NoDegrade, -1);
  EXPECT_EQ(Ultra("/ITEMMOVABLE"), Lines{"Item is NOT movable = True"});
  EXPECT_EQ(Items(k).NotMovable, -1);
  EXPECT_EQ(Ultra("/ITEMMOVABLE"), Lines{"Item is NOT movable = False"});
}

TEST_F(ItemCommandsTest, WithNothingUnderfootOnlyTheLockAndResetAnswer) {
  // The degrade, movable and move commands say nothing on an empty cell, while lock, reset and
  // trigger answer.
  EXPECT_EQ(Super("/ITEMDEGRADE"), Lines{});
  EXPECT_EQ(Ultra("/ITEMMOVABLE"), Lines{});
  EXPECT_EQ(Super("/ITEMMOVE 3"), Lines{});
  EXPECT_EQ(Super("/ITEMLOCK"), Lines{"You must be on an item"});
  EXPECT_EQ(Super("/ITEMRESET 30"), Lines{"You must be on an item"});
  EXPECT_EQ(Super("/ITEMTRIGGER 4"), Lines{"You must be on an item"});
}

TEST_F(ItemCommandsTest, ResetIsShownSetAndRemoved) {
  const std::int32_t k = world.Item(kDoor, 20, 20);
  // The door is locked and lockable, so the reset stores ResetLocked -1.
  Items(k).Locked = -1;
  EXPECT_EQ(Super("/ITEMRESET 30"), Lines{"Item reset = 30"});
  EXPECT_EQ(Items(k).ResetID, kDoor);
  EXPECT_EQ(Items(k).ResetTimeout, 30);
  EXPECT_EQ(Items(k).ResetCount, 0);
  EXPECT_EQ(Items(k).ResetLocked, -1);  // a locked lockable item comes back locked
  Items(k).ResetCount = 7;
  EXPECT_EQ(Super("/ITEMRESET"), Lines{"Item Reset= 30, Count= 7"});
  EXPECT_EQ(Super("/ITEMDISPRESET"), Lines{"Items with ResetID = 1"});
  EXPECT_EQ(Super("/ITEMRESET 0"), Lines{"Item reset = 0"});
  EXPECT_EQ(Items(k).ResetID, 0);
  EXPECT_EQ(Items(k).ResetTimeout, 0);
  EXPECT_EQ(Items(k).ResetCount, 0);
  EXPECT_EQ(Super("/ITEMDISPRESET"), Lines{"Items with ResetID = 0"});

  // "soon" fails to parse: the usage line comes back, the timeout stays 9, and two lines are
  // logged, the error first.
  Items(k).ResetTimeout = 9;
  EXPECT_EQ(Super("/ITEMRESET soon"), Lines{"usage: /itemreset <timeout>"});
  EXPECT_EQ(Items(k).ResetTimeout, 9);
  ASSERT_EQ(logged.size(), 2u);  // the error line, then the command's note
  EXPECT_EQ(logged[0].rfind("Error_modItem_Set_Reset : ", 0), 0u) << logged[0];
  EXPECT_EQ(logged[1].rfind("@@ NOTE: /ITEMRESET soon :: by ", 0), 0u) << logged[1];
}

TEST_F(ItemCommandsTest, TriggerIsShownAndSetButNeverNegative) {
  const std::int32_t k = world.Item(kDoor, 20, 20);
  // NoDegrade starts at -1 so the test can see that a refused -1 leaves it alone and an accepted 4
  // clears it. "four" gets no answer and leaves 4.
  Items(k).NoDegrade = -1;
  EXPECT_EQ(Super("/ITEMTRIGGER -1"), Lines{"Trigger must be >= 0"});
  EXPECT_EQ(Items(k).TriggerID, 0);
  EXPECT_EQ(Items(k).NoDegrade, -1);
  EXPECT_EQ(Super("/ITEMTRIGGER 4"), Lines{"Trigger set : 4"});
  EXPECT_EQ(Items(k).TriggerID, 4);
  EXPECT_EQ(Items(k).NoDegrade, 0);
  EXPECT_EQ(Super("/ITEMTRIGGER"), Lines{"Item Trigger = 4"});
  EXPECT_EQ(Super("/ITEMTRIGGER four"), Lines{});
  EXPECT_EQ(Items(k).TriggerID, 4);
}

TEST_F(ItemCommandsTest, MoveTypeIsShownAloneAndSetWithANumber) {
  const std::int32_t k = world.Item(kDoor, 20, 20);
  Items(k).MoveType = 2;
  EXPECT_EQ(Super("/ITEMMOVE"), Lines{"Item Movetype = 2"});
  EXPECT_EQ(Super("/ITEMMOVE 5"), Lines{"Item Movetype = 5"});
  EXPECT_EQ(Items(k).MoveType, 5);
  EXPECT_EQ(Super("/ITEMMOVE east"), Lines{});
  EXPECT_EQ(Items(k).MoveType, 5);
}

TEST_F(ItemCommandsTest, FixWallNeedsAFixableItemAndTwentyStamina) {
  PlayerRecord& me = PlayerAt(1);
  // The caller is now a plain player, since /FIXWALL is a player command.
  me.UltraAdmin = me.SuperAdmin = 0;
  auto fix = [&] {
    EXPECT_TRUE(Player_Text_Command(1, "/FIXWALL"));
    return Said1();
  };
  EXPECT_EQ(fix(), Lines{"You must be on an item to fix"});
  const std::int32_t rock = world.Item(kRock, 20, 20);
  // The rock is Fixable but has no DegradeItem, so it is refused; it is deleted so the cracked
  // wall is the item on the cell.
  EXPECT_EQ(fix(), Lines{"This item is NOT fixable"});
  modItem_Del_Item(rock, 0);
  const std::int32_t k = world.Item(kCrackedWall, 20, 20);
  Items(k).DegradeCount = 12;
  // At 19 stamina both the item and the stamina stay unchanged. At 20 the wall becomes the Stone
  // Wall with its degrade count at 0, and the stamina drops to 0.
  me.Stamina = 19;
  EXPECT_EQ(fix(), Lines{"You need 20 STAMINA to fix the item."});
  EXPECT_EQ(Items(k).ItemID, kCrackedWall);
  EXPECT_EQ(me.Stamina, 19);
  me.Stamina = me.MaxStamina = 20;
  EXPECT_EQ(fix(), Lines{"You fix the Stone Wall"});
  EXPECT_EQ(Items(k).ItemID, kWall);
  EXPECT_EQ(Items(k).DegradeCount, 0);
  EXPECT_EQ(me.Stamina, 0);
}

TEST_F(ItemCommandsTest, FindListsPoolContainersAndCarriers) {
  world.Item(kApple, 3, 4);
  world.Item(kApple, 5, 6, 1);
  Containers(2).InUse = -1;
  Containers(2).Slots(7).ItemID = kApple;
  for (int at : {8, 9}) Items(world.Item(kRock, at, at)).ContainerIndex = 2;  // two linked chests
  world.Character(2, 2, 30, 30, 0, "Hoarder").Inventory(5).ItemID = kApple;
  world.Clear();
  // The name is echoed as typed. Pool apples appear as (x, y, level), each rock linked to
  // container 2 as "ic x, y, level", and the carrier by name. The total comes to 3 here, and the
  // next test shows that a carrier alone adds nothing to it.
  EXPECT_EQ(Ultra("/ITEMFIND apple"), (Lines{"apple is found:", "(3, 4, 0) (5, 6, 1) (ic 8, 8, 0) (ic 9, 9, 0) ",
                                             "(Hoarder)  TOTAL= 3"}));
  EXPECT_EQ(Ultra("/ITEMFIND pear"), Lines{"Item pear not valid"});
}

TEST_F(ItemCommandsTest, FindOfItemsHeldOnlyInInventoriesCountsNothing) {
  world.Character(2, 2, 30, 30, 0, "Hoarder").Inventory(1).ItemID = kApple;
  world.Clear();
  // An item number is accepted in place of a name.
  EXPECT_EQ(Ultra("/ITEMFIND 6"), (Lines{"6 is found:", "(Hoarder)  TOTAL= 0"}));
}

TEST_F(ItemCommandsTest, LongFindsGoOutInPieces) {
  for (int x = 0; x < 30; ++x) world.Item(kApple, x, 1);
  world.Clear();
  // Thirty locations give four lines: the header, a piece of 201 to 212 characters, the rest, and
  // a total line with no carriers before it.
  const Lines said = Ultra("/ITEMFIND Apple");
  ASSERT_EQ(said.size(), 4u);
  EXPECT_GT(said[1].size(), 200u);
  EXPECT_LE(said[1].size(), 212u);
  EXPECT_EQ(said[3], " TOTAL= 30");
}

TEST_F(ItemCommandsTest, LockAndVendorLists) {
  EXPECT_EQ(Super("/LOCKLIST"), Lines{"Lock(s) keyed:  : Total= 0"});
  const std::int32_t door = world.Item(kDoor, 3, 4);
  world.Item(kDoor, 5, 5);  // a lock without a key
  Items(door).Data2 = 77;
  const std::int32_t machine = world.Item(kVendor, 6, 7);
  Items(machine).Data1 = kApple;
  Items(machine).Data2 = 2;
  Items(machine).Data3 = kWall;
  Items(machine).Data4 = 1;
  world.Item(kVendor, 8, 8);  // an empty machine
  world.Clear();
  // Only the door with a Data2 key appears, and only the machine with goods set. The vendor line
  // reads Data2 of Data1 given for Data4 of Data3.
  EXPECT_EQ(Super("/LOCKLIST"), Lines{"Lock(s) keyed: s(3, 4, 0) k(0, 77, 0, 0) :  : Total= 1"});
  EXPECT_EQ(Super("/VENDORLIST"), Lines{"Vendor(s) : s(6, 7, 0) ( 2 Apple gives 1 Stone Wall) : : Total= 1"});
}

TEST_F(ItemCommandsTest, GiveAllHandsOneItemToEveryCharacter) {
  for (std::int16_t s = 2; s <= 12; ++s) world.Character(s, s, 30, 30);
  world.Monster(13, 1, 10, 10);
  world.Clear();
  // The caller counts among the 12 characters, while the monster in slot 13 gets nothing. Every
  // apple goes straight into an inventory, so the pool stays empty, and the gift is logged under
  // the giver's name.
  EXPECT_EQ(Ultra("/GIVEALL apple"), Lines{"12 players given Apple"});
  for (std::int16_t s = 1; s <= 12; ++s) EXPECT_EQ(PlayerAt(s).Inventory(1).ItemID, kApple) << s;
  EXPECT_EQ(PlayerAt(13).Inventory(1).ItemID, 0);
  EXPECT_EQ(logged, Lines{"GIVE_ALL_NOTE: Keeper gave Apple"});
  for (int i = 1; i <= Items.Upper(); ++i) EXPECT_EQ(Items(i).ItemID, 0) << i;  // the pool keeps nothing
  EXPECT_EQ(Ultra("/GIVEALL pear"), Lines{"Item not found"});
}

TEST_F(ItemCommandsTest, GiveSetsTheQuantityAndSendsOnlyWhenAsked) {
  // The quantity of 40 is set directly, and only the call with true sends an item location
  // message.
  modItem_Give(1, kApple, 40, false);
  EXPECT_EQ(PlayerAt(1).Inventory(1).Quantity, 40);
  EXPECT_EQ(Item_Messages(), 0);
  modItem_Give(1, kWall, 1, true);
  EXPECT_EQ(PlayerAt(1).Inventory(2).ItemID, kWall);
  EXPECT_EQ(Item_Messages(), 1);
}

TEST_F(ItemCommandsTest, MigrateTrapsIsSilent) {
  EXPECT_EQ(Ultra("/MIGRATETRAPS"), Lines{});
  EXPECT_TRUE(logged.empty());
}

// Each command answers at its rights level and at none below it.
TEST_F(ItemCommandsTest, CommandsAnswerFromTheirRightsLevelOnly) {
  enum Level { Plain, Admin, Super, Ultra };
  struct Case {
    const char* text;
    Level level;
  };
  const Case cases[] = {
      {"/FIXWALL", Plain},      {"/LOCKLIST", Super},      {"/VENDORLIST", Super},  {"/ITEMDEGRADE", Super},
      {"/ITEMLOCK", Super},     {"/ITEMRESET", Super},     {"/ITEMDISPRESET", Super}, {"/ITEMTRIGGER", Super},
      {"/ITEMMOVE", Super},     {"/GIVEALL Apple", Ultra}, {"/ITEMFIND Apple", Ultra}, {"/ITEMMOVABLE", Ultra},
  };
  world.Item(kDoor, 20, 20);
  for (const Case& c : cases) {
    for (Level caller : {Plain, Admin, Super, Ultra}) {
      PlayerRecord& me = PlayerAt(1);
      // The flags build up by level: Super and Ultra both carry SuperAdmin, and only Ultra carries
      // UltraAdmin.
      me.Admin = caller == Admin ? -1 : 0;
      me.SuperAdmin = caller >= Super ? -1 : 0;
      me.UltraAdmin = caller == Ultra ? -1 : 0;
      me.Stamina = 0;
      const ItemRecord before = Items(MapItems(20, 20, 0));
      world.Clear();
      std::string text = c.text;
      modMisc_Text_Command(1, text);
      const Lines said = Said1(false);
      // A refusal shows as the help text or the not-allowed line. Anything else counts as acting
      // if some text came back or the item under the caller changed.
      const bool refused = !said.empty() && (said[0].rfind("Chat Command Help", 0) == 0 ||
                                             said[0] == "Command not allowed or recognized");
      const bool acted = !refused && (!said.empty() || !(Items(MapItems(20, 20, 0)) == before));
      EXPECT_EQ(acted, caller >= c.level) << c.text << " by level " << caller << ": " << (said.empty() ? "" : said[0]);
    }
  }
}

}  // namespace
