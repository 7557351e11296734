/*
 * Checks the item location messages in a small world: the exact bytes of an announcement, the
 * mover's shifted window, who is shown an item or told of its removal, values too large for their
 * byte, skill bonus handling, single-record sends and the map window send. Received keeps only a
 * connection's byte strings that start with 19 and parses them back, so other messages sent to the
 * same connection do not disturb the counts.
 */
#include "items/map/item_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/small_world.h"
#include "world/view/view_window.h"

namespace {

class ItemMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Definition(1); }
  // The item location messages a connection received, read back.
  std::vector<clsPktItemLocation> Received(std::int16_t connection) const {
    std::vector<clsPktItemLocation> out;
    for (const auto& bytes : world.SentTo(connection)) {
      // 19 opens every item location message, as the expected bytes of the announcement test show.
      if (bytes.empty() || bytes[0] != 19) continue;
      clsPktItemLocation m;
      m.SetData(bytes);
      out.push_back(m);
    }
    return out;
  }
  SmallWorld world{100};
};

TEST_F(ItemMessagesTest, AnAnnouncementAsBytes) {
  world.Character(1, 1, 50, 50);
  const std::int32_t item = world.Item(1, 52, 51);
  Items.at(item).Quantity = -7;
  Items.at(item).MagicWeaponDamage = 3;
  modItem_Announce_Item(item, 52, 51, 0, -1, -1);
  const auto sent = world.SentTo(1);
  ASSERT_EQ(sent.size(), 1u);
  // A character at (50, 50) and an item at (52, 51) give column 9 and row 7, so the window puts
  // the character at column 7, row 6. Index and quantity take nine bytes each, lowest last.
  const std::vector<std::uint8_t> expected = {19, 1, 0,                   // ItemID
                                              0,                          // Quality
                                              0,                          // SpellID
                                              9, 7,                       // column and row
                                              1,                          // on the map
                                              0, 0, 0, 0, 0, 0, 0, 0, 1,  // Index
                                              3,                          // MagicWeaponDamage
                                              0, 0, 0,                    // no skill bonus
                                              255,                        // NoDisplay
                                              0, 0, 0, 0, 0, 0, 0, 0, 7};  // the quantity's absolute value
  EXPECT_EQ(sent[0], expected);
  // Send_Data gets -1 and -1 for its last two arguments, which the world records as checkByte and
  // checksum.
  EXPECT_EQ(world.sent[0].checkByte, -1);
  EXPECT_EQ(world.sent[0].checksum, -1);
}

// The mover stands at 51 and last stood at 50. For him the items at 57 and 58 count as 58 and 59,
// and only the first falls in his window, at column 14. The other character at 51 sees both, at
// columns 13 and 14.
TEST_F(ItemMessagesTest, TheMoverSeesTheCellFromTheWindowOfHisLastPlace) {
  PlayerRecord& mover = world.Character(1, 1, 51, 50);
  mover.OldXpos = 50;
  world.Character(2, 2, 51, 50);
  const std::int32_t near = world.Item(1, 57, 50);
  const std::int32_t far = world.Item(1, 58, 50);
  modItem_Announce_Item(near, 57, 50, 0, 1, 0);
  modItem_Announce_Item(far, 58, 50, 0, 1, 0);

  const auto moverGot = Received(1);
  ASSERT_EQ(moverGot.size(), 1u);
  EXPECT_EQ(moverGot[0].Index(), near);
  EXPECT_EQ(moverGot[0].Xpos(), 14);
  const auto otherGot = Received(2);
  ASSERT_EQ(otherGot.size(), 2u);
  EXPECT_EQ(otherGot[0].Xpos(), 13);
  EXPECT_EQ(otherGot[1].Index(), far);
  EXPECT_EQ(otherGot[1].Xpos(), 14);
}

// Character 1 owns the invisible item. Character 2 is near, 3's client is not yet in the world, 4
// is out of view, and 5 is on level 1.
TEST_F(ItemMessagesTest, OnlyCharactersInTheWorldWhoMaySeeTheItemAreShownIt) {
  world.Character(1, 1, 50, 50);
  world.Character(2, 2, 50, 52);
  world.Character(3, 3, 50, 51);
  ClientAt(3).ClientState = 5;  // still entering
  world.Character(4, 4, 50, 40);  // too far
  world.Character(5, 5, 50, 50, 1);  // the other level
  world.Definition(2).Invisible = -1;
  const std::int32_t trap = world.Item(2, 51, 51);
  Items.at(trap).OwnerUUID = 1;
  Settings.DISABLENEWBIEISLAND = -1;  // hidden things stay hidden everywhere
  modItem_Announce_Item(trap, 51, 51, 0, -1, 0);
  EXPECT_EQ(Received(1).size(), 1u);  // the owner
  EXPECT_TRUE(Received(2).empty());
  PlayerAt(2).Admin = -1;
  modItem_Announce_Item(trap, 51, 51, 0, -1, 0);
  EXPECT_EQ(Received(2).size(), 1u);
  Settings.DISABLENEWBIEISLAND = 0;  // in the newcomers' corner they are shown
  PlayerAt(2).Admin = 0;
  // Clear empties the recorded messages, so Received counts only the announcement that follows.
  world.Clear();
  modItem_Announce_Item(trap, 51, 51, 0, -1, 0);
  EXPECT_EQ(Received(2).size(), 1u);

  // A removal goes to every character who has the cell in view, shown or not.
  Settings.DISABLENEWBIEISLAND = -1;
  world.Clear();
  // Character 2, not an administrator and never shown the hidden item under this setting, still
  // gets the removal. Characters 3, 4 and 5 get nothing.
  modItem_Update_Item(trap, 51, 51, 0, 0);
  for (std::int16_t c : {1, 2}) {
    const auto got = Received(c);
    ASSERT_EQ(got.size(), 1u) << c;
    EXPECT_EQ(got[0].spot(), 0);
    EXPECT_EQ(got[0].Index(), trap);
    EXPECT_EQ(got[0].ItemID(), 0);
  }
  for (std::int16_t c : {3, 4, 5}) EXPECT_TRUE(world.SentTo(c).empty()) << c;
}

// 300 does not fit its byte. Building the message fails before the connection loop, so no one is
// sent anything and one line logs the overflow.
TEST_F(ItemMessagesTest, AValueThatDoesNotFitItsByteSendsNothing) {
  world.Character(1, 1, 50, 50);
  world.Character(2, 2, 50, 51);
  const std::int32_t item = world.Item(1, 51, 51);
  Items.at(item).MagicWeaponDamage = 300;
  modItem_Announce_Item(item, 51, 51, 0, -1, 0);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Add_Item : Overflow"});

  world.Clear();
  // The single send logs its line without the error description.
  modItem_Send_Item(1, Items.at(item), 2, item);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Send_Item"});
}

// Data1 70 is out of range as a skill bonus, so both the message and the record lose it, while
// Data3 still goes out as the spell.
TEST_F(ItemMessagesTest, ASkillBonusOutOfRangeIsClearedAndNotShown) {
  world.Character(1, 1, 50, 50);
  world.Definition(3).Class = ItemClassWeapon;
  const std::int32_t sword = world.Item(3, 51, 51);
  ItemRecord& s = Items.at(sword);
  s.Data1 = 70;
  s.Data2 = 15;
  s.Data3 = 4;
  modItem_Announce_Item(sword, 51, 51, 0, -1, 0);
  const auto got = Received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].SkillBonusID(), 0);
  EXPECT_EQ(got[0].SkillBonusValue(), 0);
  EXPECT_EQ(got[0].SpellID(), 4);
  EXPECT_EQ(s.Data1, 0);
  EXPECT_EQ(s.Data2, 0);

  // Items of other classes show no bonus whatever their data.
  const std::int32_t rock = world.Item(1, 52, 51);
  Items.at(rock).Data1 = 5;
  world.Clear();
  modItem_Announce_Item(rock, 52, 51, 0, -1, 0);
  EXPECT_EQ(Received(1).at(0).SkillBonusID(), 0);
}

// The helmet is not in the pool: a sent record need not lie anywhere, and its message carries
// column 0.
TEST_F(ItemMessagesTest, SendingOneRecordToOneCharacter) {
  world.Character(1, 1, 50, 50);
  PlayerRecord& rat = world.Monster(2, 1, 52, 52);
  world.Definition(3).Class = ItemClassArmor;
  ItemRecord helmet;
  helmet.ItemID = 3;
  helmet.Quantity = 2;
  helmet.Data1 = 6;
  helmet.Data2 = -3;
  modItem_Send_Item(1, helmet, 5, 77);
  const auto got = Received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].spot(), 5);
  EXPECT_EQ(got[0].Index(), 77);
  EXPECT_EQ(got[0].Quantity(), 2);
  EXPECT_EQ(got[0].SkillBonusID(), 6);
  EXPECT_EQ(got[0].SkillBonusValue(), -3);
  EXPECT_EQ(got[0].Xpos(), 0);

  world.Clear();
  // Monster slot 2 has no connection: nothing is sent and nothing is logged.
  modItem_Send_Item(2, rat.ChestArmor, 5, 0);  // a monster has no connection
  EXPECT_TRUE(world.sent.empty());
  EXPECT_TRUE(world.LogLines().empty());
}

// The map window send uses the same message: the item one column right of the character lands at
// column 8, row 6.
TEST_F(ItemMessagesTest, TheViewWindowShowsTheItemBesideACharacter) {
  world.Character(1, 1, 20, 20);
  const std::int32_t item = world.Item(1, 21, 20);
  modWorld_Send_Map(1, 20, 20, 0);
  const auto got = Received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Index(), item);
  EXPECT_EQ(got[0].ItemID(), 1);
  EXPECT_EQ(got[0].spot(), 1);
  EXPECT_EQ(got[0].Xpos(), 8);
  EXPECT_EQ(got[0].Ypos(), 6);
}

}  // namespace
