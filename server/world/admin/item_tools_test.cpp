/*
 * Each test types administrator item commands through the AdminToolsTest harness, then checks the
 * item pool, the map cells, the spawn tables, the pack slots, the log and the replies. SetUp names
 * five item definitions and gives the trap its class. TearDown empties the monster table and
 * clears MonsterProcessBusy, because MapItemClear's test adds a monster to that shared state.
 * Commands that draw random numbers get their draws queued first with random.Push, so the number
 * and places of what they make are fixed.
 */
#include "world/admin/item_tools.h"

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "players/store/player_directory.h"
#include "world/admin/admin_tools_test_support.h"

namespace {

// These are item definition slots that SetUp names, so a command can find each one either by its
// typed id or by its name.
constexpr std::int16_t kStone = 45;
constexpr std::int16_t kTrap = 46;
constexpr std::int16_t kOak = 47;
constexpr std::int16_t kDoor = 248;
constexpr std::int16_t kKey = 60;

class ItemToolsTest : public AdminToolsTest {
 protected:
  void SetUp() override {
    AdminToolsTest::SetUp();
    world.Definition(kStone).Name.Assign("Stone");
    world.Definition(kTrap).Name.Assign("Spike Trap");
    // Class 24 drives the trap case in ItemIxy's test: an item of this class gets a reset of 1
    // even when the typed reset is 0.
    ItemDefs.at(kTrap).Class = 24;
    world.Definition(kOak).Name.Assign("Oak");
    world.Definition(kDoor).Name.Assign("Condo Door");
    world.Definition(kKey).Name.Assign("Condo Key");
  }
  // The monster table and its busy flag are global, so they are emptied here before the next test
  // starts.
  void TearDown() override {
    Monsters.Redim(0, false);
    MonsterProcessBusy = false;
    AdminToolsTest::TearDown();
  }
  // This reads the pool entry for the item on layer 0 of the cell. Callers assert the cell is not
  // 0 first wherever it might be empty.
  static const ItemRecord& On(int x, int y) { return Items.at(MapItems(x, y, 0)); }
  // This counts pool entries only, so an item held in a pack is not counted, as the /ITEM test
  // relies on.
  static int Items_Of(std::int16_t id) {
    int n = 0;
    for (const ItemRecord& i : Items) n += i.ItemID == id;
    return n;
  }
};

TEST_F(ItemToolsTest, ItemIxyMakesAnUnmovableItemThatResetsToItself) {
  // A bare id uses the caller's own cell at 20,20. It places an item that is unmovable, does not
  // degrade, resets to its own id and records the caller's UUID as its creator.
  Type("/ITEMIXY 45");
  ASSERT_NE(MapItems(kX, kY, 0), 0);
  const ItemRecord& here = On(kX, kY);
  EXPECT_EQ(here.ItemID, kStone);
  EXPECT_EQ(here.ResetTimeout, 1);
  EXPECT_EQ(here.ResetID, kStone);
  EXPECT_EQ(here.NotMovable, -1);
  EXPECT_EQ(here.NoDegrade, -1);
  EXPECT_EQ(here.CreatorUUID, Admin().UUID);
  EXPECT_TRUE(Logged("ITEMIXY: Rook created item: Stone at 20,20"));

  Type("/ITEMIXY 45,2,0,0,0,0,0,0,0");
  ASSERT_NE(MapItems(kX + 2, kY, 0), 0);
  EXPECT_EQ(On(kX + 2, kY).ResetTimeout, 0) << "reset 0: no reset";

  Type("/ITEMIXY 46,0,1,0,0,0,0,0,0");
  EXPECT_EQ(On(kX, kY + 1).ResetTimeout, 1) << "a trap always resets";
  Type("/ITEMIXY 45,0,2,1,0,0,0,0,0,4");
  EXPECT_EQ(On(kX, kY + 2).ResetTimeout, 1) << "so does a trigger item";
  EXPECT_EQ(On(kX, kY + 2).TriggerID, 4);
  Type("/ITEMIXY 45,0,3,1,0,0,0,0,2");
  EXPECT_EQ(On(kX, kY + 3).Locked, -1) << "data with a reset locks it";

  // Four stones stand before this line, at dx/dy of 0/0, 2/0, 0/2 and 0/3. Typing the same target
  // again replaces the stone at kX+2, so the count stays 4 instead of rising to 5.
  Type("/ITEMIXY 45,2,0");
  EXPECT_EQ(Items_Of(kStone), 4) << "the item on the target is replaced";
  Type("/ITEMIXY 999,2,0");
  EXPECT_EQ(On(kX + 2, kY).ItemID, kStone) << "an unknown id leaves the cell alone";
  // An empty field between commas is a parse error, which the guard logs under the command's error
  // name.
  Type("/ITEMIXY 45,,1");
  EXPECT_TRUE(Logged("Error_modMisc_ItemIXY"));
}

TEST_F(ItemToolsTest, ItemSpawnIxyAddsASpawnPointThatPlacesAtOnce) {
  // The oak takes the target cell first, so the check at the end shows the spawn's first item
  // replacing it at once.
  world.Item(kOak, kX + 1, kY);
  Type("/ITEMSPAWNIXY 45,1,0,30,0,0,0,0,0,2");
  int found = 0;
  for (const ItemSpawnRecord& s : ItemSpawns) {
    if (s.ItemID != kStone) continue;
    ++found;
    EXPECT_EQ(s.Xpos, kX + 1);
    EXPECT_EQ(s.Timeout, 30.0f);
    EXPECT_EQ(s.UsesLeft, 2);
    EXPECT_EQ(s.Owner.Trimmed(), "Rook");
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(On(kX + 1, kY).ItemID, kStone) << "the old item made room for the first one";
  EXPECT_TRUE(Logged("ITEMSPAWNIXY: Rook created item: Stone at 21,20"));
}

TEST_F(ItemToolsTest, ItemDataSetsAllNineValuesOrNone) {
  // The caller's cell is still empty here, so only the refusal comes back.
  Type("/ITEMDATA 5 -3");
  EXPECT_EQ(Replies(), std::vector<std::string>{"You must be on an item."});
  const std::int32_t k = world.Item(kStone, kX, kY);
  // Data7 is set in advance to show that a value left out of the typed list is written as 0, not
  // kept.
  Items.at(k).Data7 = 77;
  Type("/ITEMDATA 5 -3");
  EXPECT_EQ(Replies(), std::vector<std::string>{
                           "Item data set to data1=5 data2=-3 data3=0 data4=0 data5=0 data6=0 data7=0 data8=0 data9=0"});
  EXPECT_EQ(Items.at(k).Data1, 5);
  EXPECT_EQ(Items.at(k).Data2, -3);
  EXPECT_EQ(Items.at(k).Data7, 0);

  Type("/ITEMDATA 8  9");
  EXPECT_TRUE(Logged("Error_modMisc_Set_Item_Data"));
  EXPECT_EQ(Items.at(k).Data1, 5) << "two blanks in a row change nothing";
  Type("/ITEMDATA 1 2 3 4 5 40000");
  EXPECT_EQ(Items.at(k).Data1, 5) << "a 16-bit value out of range changes nothing";
}

// The square cleared runs from kX+1 to kX+3 in x and from kY+1 to kY+3 in y. The checks on the
// caller's cell and on kX+4 mark its edges.
TEST_F(ItemToolsTest, MapItemClearEmptiesTheSquareBesideTheCaller) {
  modMonster_Init_Monsters();
  MonsterDef& rat = world.MonsterKind(1);
  rat.Active = -1;
  rat.Life = 10;
  world.Item(kStone, kX, kY);
  world.Item(kStone, kX + 1, kY + 1);
  world.Item(kStone, kX + 3, kY + 3);
  world.Item(kStone, kX + 4, kY + 1);
  ItemSpawns.Redim(3, false);
  ItemSpawns.at(1).ItemID = kStone;
  ItemSpawns.at(1).Xpos = kX + 2;
  ItemSpawns.at(1).Ypos = kY + 2;
  MonsterSpawns.Redim(2, false);
  MonsterSpawns.at(1).Active = -1;
  MonsterSpawns.at(1).Xpos = kX + 1;
  MonsterSpawns.at(1).Ypos = kY + 3;
  // modMonster_Add places the monster on the square. The assertion needs its id to be at least 100
  // before the test goes on.
  const std::int16_t monster = modMonster_Add(1, kX + 2, kY + 1, 0);
  ASSERT_GE(monster, 100);
  world.Character(2, 150, kX + 3, kY + 2, 0, "Guest");

  Type("/MAPITEMCLEAR 3");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Items/spawns cleared: 3"});
  EXPECT_NE(MapItems(kX, kY, 0), 0) << "the caller's own cell stays";
  EXPECT_EQ(MapItems(kX + 1, kY + 1, 0), 0);
  EXPECT_EQ(MapItems(kX + 3, kY + 3, 0), 0);
  EXPECT_NE(MapItems(kX + 4, kY + 1, 0), 0);
  EXPECT_EQ(ItemSpawns.at(1).ItemID, 0);
  EXPECT_EQ(MonsterSpawns.at(1).Active, 0);
  EXPECT_EQ(Presence_Map(kX + 2, kY + 1, 0), 0) << "the monster is gone";
  EXPECT_EQ(Presence_Map(kX + 3, kY + 2, 0), 151) << "a character is never removed";
  EXPECT_NE(PlayerAt(150).InUse, 0);
}

// The tree count is range squared divided by 100, rounded down: 5 gives 25/100 = 0, 10 gives 1,
// and 40 gives 1600/100 = 16. A range of 4 falls below the allowed 5 to 100 and is refused.
TEST_F(ItemToolsTest, ForestPlantsAHundredthOfTheSquaredRange) {
  struct Case {
    const char* text;
    int trees;
    const char* reply;
  } cases[] = {
      {"/FOREST oak, 5", 0, nullptr},
      {"/FOREST oak, 10", 1, nullptr},
      {"/FOREST 47, 40", 16, nullptr},
      {"/FOREST oak, 4", 0, "Range must be >= 5 and <= 100"},
      {"/FOREST birch", 0, "Item not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case clears the pool and the map so that tree counts do not carry over from one case to
    // the next.
    for (ItemRecord& i : Items) i = ItemRecord{};
    for (std::int32_t& m : MapItems.Cells()) m = 0;
    // Draws spread over the square so that the trees land on cells of their own.
    for (int i = 0; i < 200; ++i) random.Push((i * 37 % 100) / 100.0);
    Type(c.text);
    EXPECT_EQ(Items_Of(kOak), c.trees);
    const std::vector<std::string> got = Replies();
    if (c.reply != nullptr) {
      EXPECT_EQ(got, std::vector<std::string>{c.reply});
    }
  }
}

TEST_F(ItemToolsTest, ForestOfAHundredPlantsAHundredTrees) {
  // With range 100 every draw of 0.5 aims at the centre. The asserted count of 100 (10000/100)
  // shows each tree still finds a cell of its own.
  Settings.MAPSIZE = 60;
  for (int i = 0; i < 200; ++i) random.Push(0.5);
  Type("/FOREST oak, 100");
  EXPECT_EQ(Items_Of(kOak), 100) << "the trees crowd into the rings around the centre";
}

TEST_F(ItemToolsTest, TriggerListComesInChunks) {
  Type("/TRIGGERLIST");
  // With no triggers the header line is sent alone.
  EXPECT_EQ(Replies(), std::vector<std::string>{"Item Trigger list: "});
  Items.at(world.Item(kStone, 1, 1)).TriggerID = 3;
  Items.at(world.Item(kStone, 1, 2)).TriggerID = 7;
  Type("/TRIGGERLIST");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Item Trigger list: 3, 7"});

  // Sixty items with trigger 1000 add "1000, " (6 characters) each. That forces the list past one
  // chunk: every chunk but the last must exceed 200 characters and stay within 206.
  for (int i = 0; i < 60; ++i) Items.at(world.Item(kStone, 2 + i % 50, 5 + i / 50)).TriggerID = 1000;
  Type("/TRIGGERLIST");
  const std::vector<std::string> got = Replies();
  ASSERT_GE(got.size(), 2u);
  for (std::size_t i = 0; i + 1 < got.size(); ++i) {
    EXPECT_GT(got[i].size(), 200u);
    EXPECT_LE(got[i].size(), 206u);
  }
  // The last chunk must not end in the separator.
  EXPECT_NE(got.back().substr(got.back().size() - 2), ", ");
}

TEST_F(ItemToolsTest, ItemOwnerAndIdsAnswerTheirQuestions) {
  const std::int32_t k = world.Item(kStone, kX, kY);
  Type("/OWNER");
  EXPECT_EQ(Replies(), std::vector<std::string>{"This item has no creator"});
  Items.at(k).CreatorUUID = 1;
  PlayerDirectory.at(1).Name.Assign("Rook");
  Type("/OWNER");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Item creator is Rook"});
  // The name is trimmed of blanks and matched regardless of case, and the reply repeats it in
  // capitals. An unknown name answers with id 0.
  Type("/ITEMID  stone ");
  EXPECT_EQ(Replies(), std::vector<std::string>{"STONE = 45"});
  Type("/ITEMID marble");
  EXPECT_EQ(Replies(), std::vector<std::string>{"MARBLE = 0"});
}

TEST_F(ItemToolsTest, ItemPutsAStackInTheFirstFreePackSlot) {
  // Slot 1 is taken, so the stack must land in slot 2, the first free slot.
  Admin().Inventory(1).ItemID = kOak;
  Type("/ITEM stone, 3");
  EXPECT_EQ(Admin().Inventory(2).ItemID, kStone);
  EXPECT_EQ(Admin().Inventory(2).Quantity, 3);
  EXPECT_EQ(Admin().Inventory(2).NotMovable, -1);
  EXPECT_EQ(Items_Of(kStone), 0) << "only the pack holds it";
  EXPECT_TRUE(Logged("ITEMNOTE: Rook created item: Stone"));
  // All 50 pack slots are filled to check that a full pack gets no item and no reply.
  for (int i = 1; i <= 50; ++i) Admin().Inventory(i).ItemID = kOak;
  Type("/ITEM stone");
  EXPECT_TRUE(Replies().empty()) << "a full pack gets nothing and no message";
}

TEST_F(ItemToolsTest, CondoKeysAreMadeOncePerDoor) {
  const std::int32_t door = world.Item(kDoor, kX + 5, kY + 5);
  // Data5 of 333 marks this door as a condo door. The plain door beside it lacks the mark.
  Items.at(door).Data5 = 333;
  const std::int32_t plain = world.Item(kDoor, kX + 6, kY + 5);
  Type("/SETUPCONDOKEYS");
  EXPECT_EQ(Replies(), std::vector<std::string>{"1 keys created."});
  EXPECT_EQ(Items.at(door).Data7, -1);
  EXPECT_EQ(Items.at(door).Locked, -1);
  EXPECT_EQ(Items.at(plain).Data7, 0) << "a door without the condo mark is never keyed";
  const ItemRecord& key = Admin().Inventory(1);
  EXPECT_EQ(key.ItemID, kKey);
  EXPECT_EQ(key.Data1, Items.at(door).Data1);
  ASSERT_NE(key.TextIndex, 0);
  // The key's text gives the door's cell, kX+5 and kY+5 = 25, 25, on layer 0.
  EXPECT_EQ(ItemTexts.at(key.TextIndex).Text.Value(), "Location: 25, 25, 0") << "the writing outlives the pool entry";

  // After the first run the door has Data7 at -1, so a second run keys nothing and gives no second
  // key.
  Type("/SETUPCONDOKEYS");
  EXPECT_EQ(Replies(), std::vector<std::string>{"0 keys created."});
  EXPECT_EQ(Admin().Inventory(2).ItemID, 0);
}

TEST_F(ItemToolsTest, CondoDoorsStayUnkeyedWhenTheKeyHasNoRoom) {
  // With the pack full, the door must stay unlocked with Data7 at 0, and no key may be left in the
  // pool.
  for (int i = 1; i <= 50; ++i) Admin().Inventory(i).ItemID = kOak;
  const std::int32_t door = world.Item(kDoor, kX - 3, kY);
  Items.at(door).Data5 = 333;
  Type("/SETUPCONDOKEYS");
  EXPECT_EQ(Replies(), (std::vector<std::string>{"0 keys created.", "Door at (17, 20) not keyed: no room for its key."}));
  EXPECT_EQ(Items.at(door).Data7, 0);
  EXPECT_EQ(Items.at(door).Locked, 0);
  EXPECT_EQ(Items_Of(kKey), 0);
}

TEST_F(ItemToolsTest, FireAndWildernessSpawns) {
  FireItemID = kOak;
  // Grass is put on the cell north of the caller so the test can check that the fire item replaces
  // it and clears it to 0.
  Grass_Map(kX, kY - 1, 0) = 9;
  Type("/FIRE");
  EXPECT_EQ(On(kX, kY - 1).ItemID, kOak);
  EXPECT_EQ(Grass_Map(kX, kY - 1, 0), 0);
  // FireItemID is global, so it is put back to 0 here.
  FireItemID = 0;

  Type("/RANDOMIZEWILDERNESSSPAWNS");
  EXPECT_EQ(Monster_Spawn_Map(0, 0, 0).Active, -1);
  EXPECT_EQ(Monster_Spawn_Map(0, 0, 0).Catagory, 4) << "the draw 0.5 gives category 4 of 1..7";
}

}  // namespace
