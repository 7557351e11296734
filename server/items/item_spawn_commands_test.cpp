/*
 * Runs the spawn commands through the super-admin text interpreter as connection 1, whose
 * character Keeper stands at 20, 20, 0. It checks the answers, the records left in ItemSpawns, the
 * cell's map item and the log lines. Each Super call collects and then clears the world's texts
 * and log lines, so every check sees only its own command. Fresh_Spawns gives 51 empty records, so
 * the first spawn a case makes lands in record 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "monsters/treasure.h"
#include "players/player_record.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kApple = 12;
constexpr std::int16_t kUnknown = 13;  // in the table, never defined
constexpr std::int16_t kGems = 7;      // a treasure group
constexpr const char* kUsage =
    "Usage: /itemspawn <itemid> <timeout> <data1> <data2> <data3> <data4> <data5> <usesleft> <quantity>";

class ItemSpawnCommandsTest : public ViewTest {
 public:
  void SetUp() override {
    world.Definition(kApple).Name.Assign("Apple");
    world.Definition(kUnknown).Defined = 0;
    PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "Keeper");
    me.SuperAdmin = -1;
    me.UltraAdmin = -1;
    Settings.ALLOWSUPERALLRIGHTS = -1;
    // Groups 0..8 exist. Group 7 is in use and named, while 8 exists but is unused, which answers
    // "Treasure ID not found"; 9 lies past the table.
    TreasureGroups.Redim(8, false);
    TreasureGroups.at(kGems).InUse = -1;
    TreasureGroups.at(kGems).Name = "GEMS";
    Fresh_Spawns();
  }
  // Shrinking the groups back keeps this fixture's group 7 from reaching other tests.
  void TearDown() override { TreasureGroups.Redim(0, false); }

  static void Fresh_Spawns() {
    ItemSpawns.Redim(50, false);
    for (ItemSpawnRecord& s : ItemSpawns) s = ItemSpawnRecord{};
  }
  // What the command answered connection 1.
  std::vector<std::string> Super(const std::string& text) {
    EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, text)) << text;
    std::vector<std::string> texts;
    for (const Said& s : TextsTo(world, 1)) {
      // Each text must have the colour that Told("", 6) gives; a text of any other colour fails
      // the test.
      EXPECT_EQ(s.colour, Told("", 6).colour) << s.text;
      texts.push_back(s.text);
    }
    // The log lines are copied before Clear, so Logged_Line still sees them after the world is
    // emptied.
    logged = world.LogLines();
    world.Clear();
    return texts;
  }
  bool Logged_Line(const std::string& part) const {
    for (const std::string& l : logged) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Only the id and x, y are set; Zpos stays 0, the Keeper's level.
  static ItemSpawnRecord& Spawn(int k, std::int16_t id, int x, int y) {
    ItemSpawnRecord& s = ItemSpawns.at(k);
    s.ItemID = id;
    s.Xpos = static_cast<std::int16_t>(x);
    s.Ypos = static_cast<std::int16_t>(y);
    return s;
  }
  std::vector<std::string> logged;
};

using Lines = std::vector<std::string>;

TEST_F(ItemSpawnCommandsTest, ArgumentsAreReadAsBlankSeparatedDigitFields) {
  struct Case {
    const char* text;
    Lines answer;
    std::int16_t id;  // the spawn made, 0 for none
    bool treasure;
    float timeout;
    std::int32_t data5, quantity;
    std::int16_t uses;
  };
  // Traces: "t7 30" makes group 7 with timeout 30, and the minus of "-5" and the point of "2.5"
  // are dropped, giving 5 and 25. In the long line the tenth field is ignored. "12  30" and "x"
  // leave an empty field, 40000 overflows data1, and 500 and T9 lie past their tables: all of
  // these end on the error line with no answer.
  const Case cases[] = {
      {"/ITEMSPAWN t7 30", {"Item spawn set"}, kGems, true, 30, 0, 1, 0},
      {"/itemspawn 12 -5", {"Item spawn set"}, kApple, false, 5, 0, 1, 0},
      {"/ITEMSPAWN 12 2.5", {"Item spawn set"}, kApple, false, 25, 0, 1, 0},
      {"/ITEMSPAWN 12 3 1 2 3 4 70000 5 9 77", {"Item spawn set"}, kApple, false, 3, 70000, 9, 5},
      {"/ITEMSPAWN 12  30", {}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN 12 x", {}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN 12 3 40000", {}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN 500 3", {}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN T9 3", {}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN 13 3", {"Item ID not found"}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN T8 3", {"Treasure ID not found"}, 0, false, 0, 0, 0, 0},
      {"/ITEMSPAWN 12 3 0 0 0 0 0 0 40000", {"Item spawn refused: its quantity is more than a cell holds"}, 0,
       false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fresh_Spawns();
    // A plain spawn in the previous case laid an item here, which would turn the next case into
    // "Item already there!".
    MapItems.at(20, 20, 0) = 0;
    EXPECT_EQ(Super(c.text), c.answer);
    const ItemSpawnRecord& s = ItemSpawns.at(0);
    EXPECT_EQ(s.ItemID, c.id);
    if (c.id == 0) {
      // When no spawn was made, the error line must appear exactly when nothing was answered.
      EXPECT_EQ(Logged_Line("Error_modItem_Add_Item_Spawn_Command : "), c.answer.empty());
      continue;
    }
    EXPECT_EQ(s.IsTreasure != 0, c.treasure);
    EXPECT_EQ(s.Timeout, c.timeout);
    EXPECT_EQ(s.Data5, c.data5);
    EXPECT_EQ(s.Quantity, c.quantity);
    EXPECT_EQ(s.UsesLeft, c.uses);
    EXPECT_EQ(s.Owner.Trimmed(), "Keeper");
    EXPECT_EQ(s.Xpos, 20);
    EXPECT_EQ(s.Ypos, 20);
    // A plain spawn lays its first item at once; a treasure spawn waits for the pass.
    EXPECT_EQ(MapItems.at(20, 20, 0) != 0, !c.treasure);
    EXPECT_TRUE(Logged_Line("@@ NOTE: "));
  }
}

TEST_F(ItemSpawnCommandsTest, NoSpawnOnACellThatHoldsAnItem) {
  world.Item(kApple, 20, 20);
  EXPECT_EQ(Super("/ITEMSPAWN 12 3"), Lines{"Item already there!"});
  EXPECT_EQ(ItemSpawns.at(0).ItemID, 0);
}

// Record 1 lies on 21, 20 and is passed over. Record 2 is shown, then deleted back to an empty
// record, after which record 5, a treasure, is shown by its group name.
TEST_F(ItemSpawnCommandsTest, ShowAndDeleteTakeTheLowestIndexOnTheCell) {
  EXPECT_EQ(Super("/ITEMSPAWN"), (Lines{kUsage, "No item spawns defined for this spot"}));
  Spawn(1, kApple, 21, 20);  // another cell
  ItemSpawnRecord& first = Spawn(2, kApple, 20, 20);
  first.Timeout = 30;
  first.NextSpawn = 2.5F;
  first.Owner.Assign("Maker");
  first.Data1 = 1;
  first.Data2 = -2;
  first.Data5 = 70000;
  ItemSpawnRecord& second = Spawn(5, kGems, 20, 20);
  second.IsTreasure = -1;
  second.Timeout = 4;
  second.Owner.Assign("Buyer");
  const std::string shown =
      "ItemSpawn: Apple (12), timeout=30, nextspawn=2.5, owner=Maker, data1=1, data2=-2, data3=0, data4=0, "
      "data5=70000";
  EXPECT_EQ(Super("/ITEMSPAWN"), (Lines{kUsage, shown}));
  EXPECT_EQ(Super("/ITEMSPAWNDELETE"), (Lines{kUsage, shown + ", DELETED!"}));
  EXPECT_EQ(ItemSpawns.at(2), ItemSpawnRecord{});
  EXPECT_EQ(ItemSpawns.at(1).ItemID, kApple);
  EXPECT_EQ(Super("/ITEMSPAWN"),
            (Lines{kUsage, "ItemSpawn: GEMS (7), timeout=4, nextspawn=0, owner=Buyer, data1=0, data2=0, data3=0, data4=0, "
                           "data5=0"}));
}

TEST_F(ItemSpawnCommandsTest, TheListIsSentInPiecesAndEndsWithTheTotal) {
  EXPECT_EQ(Super("/ITEMSPAWNLIST"), (Lines{kUsage, "No item spawns defined for this spot"}));
  for (int k = 0; k < 20; ++k) Spawn(k, kApple, 10, 10 + k);
  const Lines said = Super("/ITEMSPAWNLIST");
  ASSERT_EQ(said.size(), 3U);
  std::string first;
  // Each entry is 12 characters, so 16 entries make 192, not yet over 200, and the 17th brings 204
  // and sends the piece.
  for (int k = 0; k < 17; ++k) first += "(10, " + std::to_string(10 + k) + ", 0) ";  // 204 characters
  EXPECT_EQ(said[1], first);
  // The last three entries are followed by the total; the entry's trailing blank and " Total="
  // give two blanks.
  EXPECT_EQ(said[2], "(10, 27, 0) (10, 28, 0) (10, 29, 0)  Total=20");
  EXPECT_FALSE(Logged_Line("@@ NOTE: "));
}

}  // namespace
