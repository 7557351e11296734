/*
 * Drives modMonster_Give_Item against one quest NPC, "Old Fletcher", on top of TameTest. SetUp
 * defines five items, resets the quest monster kind to an empty definition and places the NPC, so
 * every test starts with no quest, export or buyable name. Give puts a stack in a pack slot,
 * clears what the world recorded and returns only the texts this gift sent. The cases cover which
 * handler wins, exact-stack quests and their rewards, the byte bounds of the reward message,
 * refusals that keep the stack, and inn rooms.
 */
#include "npcs/npc_gifts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/inn_rooms.h"
#include "npcs/tame_test_fixture.h"
#include "testkit/scripted_random.h"

namespace {

constexpr std::int16_t kQuestNo = 21;
constexpr std::int16_t kNpc = 130;
constexpr std::int16_t kArrow = 2;
constexpr std::int16_t kAmulet = 3;  // ONEALLOWED
constexpr std::int16_t kDoor = 4;    // INNDOOR
constexpr std::int16_t kKey = 5;
constexpr std::int16_t kRing = 6;    // group 4
constexpr std::int32_t kInn = 7;

class GiftTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    Settings.ITEMSTACKLIMIT = 100000;
    // Six empty names make no NPC buyable until a case sets one; TearDown empties them again so a
    // name set by one case cannot reach the next.
    Settings.GuildNpcNames.assign(6, std::string());
    Define(kArrow, "Arrow", -1);
    Define(kAmulet, "Amulet", 0).OneAllowed = -1;
    Define(kDoor, "Inn Door", 0).InnDoor = -1;
    Define(kKey, "Room Key", 0);
    Define(kRing, "Ring", 0).Group = 4;
    MonsterDef& d = world.MonsterKind(kQuestNo);
    d = MonsterDef{};  // no quest or export of an earlier case stays
    d.Active = -1;
    Me().MaxBurden = 100000;
    PlayerAt(kNpc) = BlankPlayer;
    PlayerRecord& n = Beast(kNpc, 21, 20, 0, "Old Fletcher");
    n.MonsterNo = kQuestNo;
    // Both the NPC's player slot and its monster record carry the quest kind, and
    // modMonster_Give_Item looks the definition up through the player slot's MonsterNo.
    Record(kNpc).MonsterNo = kQuestNo;
  }
  void TearDown() override {
    Settings.GuildNpcNames.assign(6, std::string());
    TameTest::TearDown();
  }
  // A plain, normal-class definition of value 1; the arrow is given stackable -1 and the rest 0,
  // and the reference is returned so a caller can set one more flag.
  ItemDef& Define(std::int16_t id, const std::string& name, std::int16_t stackable) {
    ItemDef& d = world.Definition(id);
    d.Class = ItemClassNormal;
    d.Value = 1;
    d.Stackable = stackable;
    d.Name.Assign(name);
    return d;
  }
  static MonsterDef& Def() { return MonsterDefs.at(kQuestNo); }
  // Quest slot d takes qty of item and gives reward (0: none).
  static void Quest(int d, std::int16_t item, std::int32_t qty, std::int16_t reward, std::int32_t rewardQty = 1) {
    Def().QuestTakeItem[d] = item;
    Def().QuestTakeQty[d] = qty;
    Def().QuestGiveItem[d] = reward;
    Def().QuestGiveQty[d] = rewardQty;
  }
  static ItemRecord& Put(PlayerRecord& p, int slot, std::int16_t id, std::int32_t qty) {
    p.Inventory[slot] = ItemRecord{};
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = qty;
    return p.Inventory[slot];
  }
  // The same number is used for the stack put in the slot and for the quantity handed over, so the
  // stack is always given whole.
  std::vector<std::string> Give(std::int16_t id, std::int32_t qty, int slot = 10) {
    Put(Me(), slot, id, qty);
    world.Clear();
    modMonster_Give_Item(kMe, slot, qty, kNpc);
    return Texts();
  }
  // A door of the inn on (x, y), rented by uuid (0 free) with that code.
  std::int32_t Door(int x, int y, std::int32_t uuid = 0, std::int16_t code = 0) {
    const std::int32_t i = world.Item(kDoor, x, y);
    ItemRecord& d = Items.at(i);
    d.Data8 = kInn;
    d.Data5 = uuid;
    d.Data1 = d.Data2 = d.Data3 = d.Data4 = code;
    return i;
  }
};

TEST_F(GiftTest, TheFirstRuleThatAppliesTakesTheGift) {
  // Every monster below also has a quest for the very stack given.
  Quest(0, kArrow, 5, 0);
  struct Case {
    const char* name;
    void (*make)(PlayerRecord& npc, MonsterRecord& m);
    std::string said;  // the first text; empty: nothing said
    bool kept;
  } cases[] = {
      {"race monster", [](PlayerRecord&, MonsterRecord& m) { m.RaceMonster = -1; },
       "This monster does not accept this item.", true},
      {"event-script monster", [](PlayerRecord&, MonsterRecord& m) { m.EventId = 4; },
       "Old Fletcher does not accept this item.", true},
      {"tame", [](PlayerRecord& n, MonsterRecord&) { n.TameOwnerIndex = 9; },
       "Cannot give tame item. This tame does not belong to you", true},
      {"export NPC", [](PlayerRecord&, MonsterRecord&) { Def().ExportItem[0] = kRing; },
       "Old Fletcher does NOT export 5 Arrow", true},
      {"quest", [](PlayerRecord&, MonsterRecord&) {}, "You give Old Fletcher 5 Arrow", false},
      {"buyable NPC", [](PlayerRecord&, MonsterRecord&) {
         // A take item of 0 stops slot 0 from matching the arrows, so the gift falls through to
         // the buyable check.
         Quest(0, 0, 1, 0);
         // An upper-case entry still matches "Old Fletcher", since both sides are upper-cased
         // before they are compared.
         Settings.GuildNpcNames[2] = "OLD FLETCHER";
       }, "You give to Old Fletcher 5 Arrow.", false},
      {"nobody", [](PlayerRecord&, MonsterRecord&) { Quest(0, 0, 1, 0); },
       "Old Fletcher does NOT accept 5 Arrow", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts over: TearDown and SetUp reset the definition, the NPC and the names, and
    // the quest is added again before make changes it.
    TearDown();
    SetUp();
    Quest(0, kArrow, 5, 0);
    k.make(PlayerAt(kNpc), Record(kNpc));
    const std::vector<std::string> said = Give(kArrow, 5);
    if (k.said.empty()) {
      EXPECT_TRUE(said.empty());
    } else {
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.front(), k.said);
    }
    // Kept means the arrows are still in pack slot 10 after the gift.
    EXPECT_EQ(Me().Inventory[10].ItemID != 0, k.kept);
  }
}

TEST_F(GiftTest, QuestsTakeTheExactStackAndGiveTheirRewards) {
  // Slots 0 and 1 both take 5 arrows, so the key, not the amulet, shows which slot the scan picks
  // first.
  Quest(0, kArrow, 5, kKey, 2);
  Quest(1, kArrow, 5, kAmulet);
  // A Data1 of 300 is past the byte the reward message allows, yet it is still stored on the key.
  Def().QuestGiveData1[0] = 300;
  Def().QuestGiveData3[0] = 8;
  Def().QuestGiveTotalUses[0] = 3;
  Def().QuestGiveXP[0] = 250;
  Def().QuestGiveKarma[0] = 4;
  // Stacks of 4 and 6 match neither slot, and with no buyable name they are refused.
  for (std::int32_t n : {4, 6}) {
    EXPECT_EQ(Give(kArrow, n), std::vector<std::string>{"Old Fletcher does NOT accept " + std::to_string(n) + " Arrow"});
  }
  const std::int32_t karma = Me().Karma;
  EXPECT_EQ(Give(kArrow, 5), (std::vector<std::string>{"You give Old Fletcher 5 Arrow", "You gain 250 XP",
                                                        "You gain 4 Karma", "Old Fletcher gives you 2 Room Key"}));
  EXPECT_EQ(Me().Karma, karma + 4);
  EXPECT_EQ(Me().Inventory[10].ItemID, 0) << "the whole stack went";
  const ItemRecord& key = Me().Inventory[1];
  EXPECT_EQ(key.ItemID, kKey) << "slot 0 won over slot 1";
  EXPECT_EQ(key.Quantity, 2);
  EXPECT_EQ(key.Data1, 300);
  EXPECT_EQ(key.Data3, 8);
  EXPECT_EQ(key.UsesLeft, 3);

  // Experience and speech without an item: no "gives you".
  Quest(0, kArrow, 7, 0);
  Def().QuestGiveKarma[0] = 0;
  // 500 characters of speech are split into pieces of 230, 230 and 40.
  Def().QuestTalk[0] = std::string(230, 'a') + std::string(230, 'b') + std::string(40, 'c');
  const std::vector<std::string> said = Give(kArrow, 7);
  EXPECT_EQ(said, (std::vector<std::string>{"You give Old Fletcher 7 Arrow", "You gain 250 XP", std::string(230, 'a'),
                                            std::string(230, 'b'), std::string(40, 'c')}));
  // The third message is the first speech piece, sent with the speech colour 15.
  EXPECT_EQ(Said()[2], view_test::Told(std::string(230, 'a'), 15));
}

TEST_F(GiftTest, TheRewardArrivesWholeWithTheBonusFieldsOfItsData) {
  // The reward is a plain item (no skill-bonus class): its message still
  // carries the fields the quest wrote, each only when it fits its byte.
  struct Case {
    std::int16_t data1, data2, data3;
    int bonusId, bonusValue, spell;
  } cases[] = {
      {7, 25, 12, 7, 25, 12},       // all in range
      {0, -3, 0, 0, -3, 0},         // the lowest values
      {254, 9, 255, 254, 9, 255},   // the highest values that fit
      {255, 9, 256, 0, 0, 0},       // one past: the fields stay 0
      {-1, 9, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data1);
    // The fourth case is one past each bound: Data1 255 is over 254 and Data3 256 is over 255, so
    // all three fields stay 0, including the Data2 of 9.
    Quest(0, kArrow, 5, kRing, 3);
    Def().QuestGiveData1[0] = c.data1;
    Def().QuestGiveData2[0] = c.data2;
    Def().QuestGiveData3[0] = c.data3;
    // Pack slot 1 is emptied each round so that every reward lands in the same slot the message is
    // checked for.
    Me().Inventory[1] = ItemRecord{};
    Give(kArrow, 5);
    const std::vector<clsPktItemLocation> sent = ItemMessagesTo(world, 1);
    ASSERT_EQ(SpotsSentTo(world, 1), (std::vector<int>{3, 2})) << "the stack taken, then the reward";
    const clsPktItemLocation& m = sent.back();
    EXPECT_EQ(m.ItemID(), kRing);
    EXPECT_EQ(m.Index(), 1);
    EXPECT_EQ(m.Quantity(), 3);
    EXPECT_EQ(m.Quality(), 100);
    EXPECT_EQ(m.SkillBonusID(), c.bonusId);
    EXPECT_EQ(m.SkillBonusValue(), c.bonusValue);
    EXPECT_EQ(m.SpellID(), c.spell);
  }
}

TEST_F(GiftTest, AOneOfAKindRewardAlreadyCarriedAndAnUnmakeableReward) {
  Quest(0, kArrow, 5, kAmulet);
  // An amulet already held in slot 3 blocks an amulet reward, and the arrows stay in slot 10.
  Put(Me(), 3, kAmulet, 1);
  EXPECT_EQ(Give(kArrow, 5), std::vector<std::string>{"The item this NPC gives is already in your inventory."});
  EXPECT_EQ(Me().Inventory[10].Quantity, 5);
  // The same definition given and rewarded skips the test.
  Quest(0, kAmulet, 1, kAmulet);
  EXPECT_EQ(Give(kAmulet, 1, 11).front(), "You give Old Fletcher 1 Amulet");

  // A reward of no definition: the quest ends in its error line before
  // anything is taken.
  Quest(0, kArrow, 5, 40);
  EXPECT_TRUE(Give(kArrow, 5).empty());
  EXPECT_EQ(Me().Inventory[10].Quantity, 5);
  ASSERT_FALSE(world.LogLines().empty());
  // The error line carries the name given to Guard as its prefix.
  EXPECT_EQ(world.LogLines().back().rfind("Error_modMonster_Give_Item : ", 0), 0u);
}

TEST_F(GiftTest, InnkeepersRentRoomsWithKeys) {
  Quest(0, kArrow, 5, kKey);
  Def().QuestGiveInn[0] = kInn;
  Def().QuestGiveDays[0] = 3;
  // This door is not given kInn's number, so the room search has to pass it by.
  const std::int32_t otherInn = world.Item(kDoor, 5, 5);
  const std::int32_t taken = Door(6, 6, 77, 11);
  const std::int32_t room = Door(7, 8);
  // The scripted draws fix the codes the room is given, so the key and the door can be checked
  // against exact values.
  ScriptedRandom random{0.5, 0.25, 0.0, 0.999999};
  EXPECT_EQ(Give(kArrow, 5), (std::vector<std::string>{"You give Old Fletcher 5 Arrow",
                                                        "The key unlocks the door at (7, 8, 0)",
                                                        "Old Fletcher gives you 1 Room Key"}));
  const ItemRecord& key = Me().Inventory[1];
  const ItemRecord& door = Items.at(room);
  EXPECT_EQ((std::vector<int>{key.Data1, key.Data2, key.Data3, key.Data4}), (std::vector<int>{16000, 8000, 0, 32000}));
  EXPECT_EQ((std::vector<int>{door.Data1, door.Data2, door.Data3, door.Data4}), (std::vector<int>{16000, 8000, 0, 32000}));
  EXPECT_EQ(key.Data8, kInn);
  EXPECT_EQ(door.Data5, Me().UUID);
  // Data6 takes the quest's QuestGiveDays of 3.
  EXPECT_EQ(door.Data6, 3);
  EXPECT_EQ(Items.at(otherInn).Data5, 0);
  EXPECT_EQ(Items.at(taken).Data5, 77);

  // A second gift finds this UUID already renting; then, with the room taken by 78, no free door
  // is left, and neither refusal takes the arrows.
  EXPECT_EQ(Give(kArrow, 5), std::vector<std::string>{"Sorry, you already have a room here."});
  Items.at(room).Data5 = 78;
  EXPECT_EQ(Give(kArrow, 5), std::vector<std::string>{"Sorry, I have no rooms available. Try back later."});
  EXPECT_EQ(Me().Inventory[10].Quantity, 5);

  // The key handed back frees the room, even when the renting then fails.
  Quest(1, kKey, 1, 0);
  Def().QuestCleanInn[1] = kInn;
  // The room is marked as this player's again before the key is handed back.
  Items.at(room).Data5 = Me().UUID;
  Quest(0, 0, 1, 0);
  world.Clear();
  // The call is made directly instead of through Give, because Give would put a fresh record in
  // the slot and lose the key's codes.
  modMonster_Give_Item(kMe, 1, 1, kNpc);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You give Old Fletcher 1 Room Key"});
  EXPECT_EQ(Items.at(room).Data5, 0);
  // Cleaning leaves the door with its code negated, 16000 becoming -16000.
  EXPECT_EQ(Items.at(room).Data1, -16000);
}

}  // namespace
