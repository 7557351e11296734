/*
 * Tests character creation, listing and deletion against fixture tables. The skills are five
 * defined at 5 points each, with skill 3 free, skill 4 needing level 10, skill 1 excluding skill
 * 2, and skill 6 named but unusable; three item definitions are also set up. Each refusal case
 * starts from a valid Message, changes one field, and compares the single note line logged with
 * the expected refusal. Other tests read the stored record back through the directory's record
 * number to check the built values, the start place draw, starter items and spells, listing order
 * and the effects of deletion.
 */
#include "accounts/characters/character_create.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounts/characters/character_delete.h"
#include "accounts/characters/character_list.h"
#include "accounts/characters/starter_items.h"
#include "accounts/entering/entering_test_fixture.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "magic/magic_defs.h"
#include "players/store/player_dat.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/scripted_random.h"

namespace {

class CharacterCreateTest : public EnteringTest {
 protected:
  void SetUp() override {
    EnteringTest::SetUp();
    // Ten directory slots, and UUIDs restarting at 0, so the first created character gets UUID 1.
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    // Index 0 of names is unused because skills are numbered from 1.
    const char* names[] = {"", "SWORD", "DAGGER", "SWIM", "HERBS", "CHOP"};
    for (int s = 1; s <= 5; ++s) {
      SkillDefs[s].Name = names[s];
      SkillDefs[s].Usable = -1;
      SkillDefs[s].SkillPoints = 5;
    }
    SkillDefs[3].FreeSkill = -1;
    SkillDefs[4].LevelReq = 10;
    // Choosing skills 1 and 2 together is refused as excluded.
    SkillDefs[1].ExcludeSkill[0] = 2;
    // Skill 6 has a name but no Usable flag, so creation refuses it.
    SkillDefs[6].Name = "UNUSABLE";
    modItem_Create_Pool();
    MapItems.Redim({0, 10}, {0, 10}, {0, 1});
    ItemDefs.Redim(5, false);
    ItemDefs.at(1).Defined = -1;  // a sword for sword fighters
    // Item 1 goes to anyone trained in skill 1.
    ItemDefs.at(1).StarterSkill2 = 1;
    ItemDefs.at(2).Defined = -1;  // bread for everybody, by STARTERITEM
    ItemDefs.at(3).Defined = -1;  // a rune
    // Rarity 7 puts this rune into rune bag slot 8.
    ItemDefs.at(3).Rarity = 7;
  }
  void TearDown() override {
    ItemDefs.Redim(0, false);
    EnteringTest::TearDown();
  }

  // The attributes 40, 50, 50, 50, 40, 40 sum to 270, which the tests treat as the exact limit;
  // with looks of 1 and skill 1 alone, this is a valid request.
  static pktCreate Message(const std::string& name, std::vector<int> skills = {1}) {
    pktCreate m;
    m.Name(name);
    m.Life(40);
    m.Strength(50);
    m.Dexterity(50);
    m.Quickness(50);
    m.Intelligence(40);
    m.Wisdom(40);
    for (std::size_t i = 0; i < skills.size(); ++i) m.SetSkill(static_cast<std::int64_t>(i), skills[i]);
    m.Head(1);
    m.Arms(1);
    m.Chest(1);
    m.Legs(1);
    return m;
  }
  bool Create(const pktCreate& m, const std::string& account = "ACCOUNT") {
    // Clearing the log first leaves only this call's lines for LogLines.
    ClearLog();
    return modPlayer_Create_Player(account, m);
  }
  static PlayerRecord Stored(std::int32_t uuid) {
    PlayerRecord p;
    // Reads the record through the directory's RecordNo, the same way deletion finds it.
    PlayerDat().Read(PlayerDirectory.at(uuid).RecordNo, p);
    return p;
  }
};

// One refusal case: a label for the trace, a change to a valid request (nullptr for none), and the
// expected note text.
struct Refusal {
  const char* what;
  std::function<void(pktCreate&)> change;
  const char* line;  // nullptr: refused without a line
};

TEST_F(CharacterCreateTest, RefusalsInTheirOrder) {
  // ACCOUNT now has five live characters. The name cases still fail on the name, because name
  // checks come before the count, while an unchanged request fails on the count.
  ASSERT_TRUE(Create(Message("Taken")));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Create(Message("Other" + std::string(1, static_cast<char>('A' + i)))));
  const std::vector<Refusal> cases = {
      {"at sign", [](pktCreate& m) { m.Name("Ann@x"); }, "failed 1"},
      {"SERVER", [](pktCreate& m) { m.Name(" server "); }, "failed 1"},
      {"barred word", [](pktCreate& m) { m.Name("Pussycat"); }, "failed 1"},
      {"hyphen", [](pktCreate& m) { m.Name("Ann-Marie"); }, "failed 1"},
      {"blank", [](pktCreate& m) { m.Name("   "); }, "failed 1"},
      {"digits alone, read as a number by commands", [](pktCreate& m) { m.Name(" 2024 7 "); }, "failed 1"},
      {"name taken in another case, any account", [](pktCreate& m) { m.Name("TAKEN"); }, "failed 2"},
      {"sixth character of the account", nullptr, "failed 4"},
  };
  for (const Refusal& k : cases) {
    SCOPED_TRACE(k.what);
    pktCreate m = Message("Newname");
    if (k.change) k.change(m);
    EXPECT_FALSE(Create(m));
    EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("Note_modPlayer_Create_Player : ") + k.line});
  }
  // The same full account, with CLIENTRESTRICTED set, logs 3 instead of 4.
  Settings.CLIENTRESTRICTED = -1;
  EXPECT_FALSE(Create(Message("Newname")));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Note_modPlayer_Create_Player : failed 3"});
  Settings.AdminList = {"ACCOUNT"};
  EXPECT_TRUE(Create(Message("Newname"))) << "an admin account is not limited";
}

TEST_F(CharacterCreateTest, RefusalsOfAttributesSkillsAndLooks) {
  const std::vector<Refusal> cases = {
      {"attribute 9", [](pktCreate& m) { m.Wisdom(9); }, "failed 6"},
      {"attribute 101", [](pktCreate& m) { m.Life(101); }, "failed 6"},
      {"271 points", [](pktCreate& m) { m.Life(41); }, "failed 7"},
      {"skills cost 35", [](pktCreate& m) {
         // Slots 0 to 6 get 1, 2, 1, 2, 1, 2, 1. Seven 5-point skills cost 35, and the cost check
         // fires before the exclusion of 1 and 2 is tested.
         for (int i = 0; i < 7; ++i) m.SetSkill(i, 1 + i % 2);
       }, "failed 8"},
      {"a skill number past 50",
       [](pktCreate& m) { m.SetSkill(1, 77); }, "failed 8 : skill 77 is not a skill a new character can take"},
      {"an unusable skill", [](pktCreate& m) { m.SetSkill(1, 6); },
       "failed 8 : skill 6 is not a skill a new character can take"},
      {"an undefined skill", [](pktCreate& m) { m.SetSkill(1, 40); },
       "failed 8 : skill 40 is not a skill a new character can take"},
      {"head 0", [](pktCreate& m) { m.Head(0); }, nullptr},
      {"chest 11", [](pktCreate& m) { m.Chest(11); }, nullptr},
      {"skills that exclude each other", [](pktCreate& m) { m.SetSkill(1, 2); }, "failed 9"},
  };
  for (const Refusal& k : cases) {
    SCOPED_TRACE(k.what);
    pktCreate m = Message("Newname");
    k.change(m);
    EXPECT_FALSE(Create(m));
    if (k.line == nullptr) {
      EXPECT_TRUE(LogLines().empty());
    } else {
      EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("Note_modPlayer_Create_Player : ") + k.line});
    }
  }
  // No skills, and attributes summing to exactly 270, must pass, since only a sum above the limit
  // is refused.
  pktCreate edge = Message("Edge", {});
  edge.Life(10);
  edge.Strength(100);
  edge.Dexterity(100);
  edge.Quickness(20);
  edge.Intelligence(20);
  edge.Wisdom(20);
  EXPECT_TRUE(Create(edge)) << "10, 100, 100, 20, 20, 20 is exactly 270";
}

TEST_F(CharacterCreateTest, TheNewRecordInPlayerDatAndTheDirectory) {
  WorldState.Year = 4;
  Settings.StartPlaces.at(1) = StartPlace{120, 130, 0};
  // Skills 1, 3 and 4, with free skill 3 specialised, cost 5 + 5 + 5, leaving 15 of 30; start
  // place 1 is the one used here.
  pktCreate m = Message("Ann", {1, 3, 4});
  m.SetSpecialized(1);  // the free skill, specialised: its points once
  ASSERT_TRUE(Create(m));
  EXPECT_EQ(NextUUID, 1);
  const PlayerRecord p = Stored(1);
  EXPECT_EQ(p.Name.Value(), "Ann");
  EXPECT_EQ(p.UUID, 1);
  EXPECT_EQ(p.SkillPoints, 30 - 5 - 5 - 5);
  EXPECT_EQ(p.Xpos, 120);
  EXPECT_EQ(p.ResYpos, 130);
  // Stamina is twice the Life of 40, and Mana equals the Wisdom of 40.
  EXPECT_EQ(p.MaxStamina, 80);
  EXPECT_EQ(p.Mana, 40);
  EXPECT_EQ(p.BirthYear, 4);
  EXPECT_EQ(p.Skill[1].Trained, -1);
  EXPECT_EQ(p.Skill[3].Spec, -1);
  EXPECT_EQ(p.Skill[4].Trained, 0) << "a skill with a level requirement waits";
  EXPECT_EQ(p.Vitae, 1.0f);
  EXPECT_EQ(PlayerDirectory.at(1).RecordNo, 1);
  EXPECT_EQ(PlayerDirectory.at(1).Name.Value(), "Ann");
}

TEST_F(CharacterCreateTest, StartPlaceDrawSkipsEmptyPlacesAndNeverLoops) {
  // With the draw on, places 1 and 3 have an x and places 2 and 4 do not.
  Settings.USESTARTPLACE = -1;
  Settings.StartPlaces.at(1) = StartPlace{10, 10, 0};
  Settings.StartPlaces.at(3) = StartPlace{30, 30, 1};
  {
    ScriptedRandom draws{0.4, 0.6};  // 1.2 rounds to 1 (empty), 1.8 to 2
    ASSERT_TRUE(Create(Message("Ann")));
  }
  // The second draw gives r of 2, which picks place 3 at x 30; its z of 1 is not used.
  EXPECT_EQ(Stored(1).Xpos, 30);
  EXPECT_EQ(Stored(1).Zpos, 0) << "new characters start on the surface";
  // With no place holding an x, the draw logs a warning and uses place 1 as it stands; creation
  // still succeeds.
  Settings.StartPlaces.at(1).X = 0;
  Settings.StartPlaces.at(3).X = 0;
  ASSERT_TRUE(Create(Message("Bob")));
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{"WARNING: no start place has an x other than 0; start place 0 is used as it is"});
}

TEST_F(CharacterCreateTest, StarterItemsSpellsAndAFullInventory) {
  // Bread comes from the first StarterItems slot with quantity 12, and spell 5 from the first
  // StarterSpells slot.
  Settings.StarterItems.at(0) = StarterItem{2, 12};
  Settings.StarterSpells.at(0) = 5;
  SpellDefs.Redim(5, false);
  // Spell 5 belongs to skill 1, which the new character has, and needs rune item 3.
  SpellDefs.at(5).Skill = 1;
  SpellDefs.at(5).Rune[2] = 3;
  ASSERT_TRUE(Create(Message("Ann")));
  const PlayerRecord p = Stored(1);
  // Skill items are given before the settings slots, so the sword takes the first slot and the
  // bread the next.
  EXPECT_EQ(p.Inventory[1].ItemID, 1) << "the sword of the sword skill";
  EXPECT_EQ(p.Inventory[2].ItemID, 2);
  EXPECT_EQ(p.Inventory[2].Quantity, 12);
  EXPECT_EQ(p.KnownSpells[5], 1);
  EXPECT_EQ(p.RuneBag[8], 5);
  for (int s = 1; s <= Items.Upper(); ++s) EXPECT_EQ(Items.at(s).ItemID, 0) << "pool item " << s << " freed";

  // A record whose every slot holds item 4 is still offered the sword through skill 1. Nothing in
  // it changes, and the pool item made for the sword is freed.
  PlayerRecord full;
  full.Skill[1].Trained = -1;
  for (ItemRecord& i : full.Inventory) i.ItemID = 4;
  modPlayer_Give_Starter_Items(full);
  for (const ItemRecord& i : full.Inventory) EXPECT_EQ(i.ItemID, 4);
  for (int s = 1; s <= Items.Upper(); ++s) EXPECT_EQ(Items.at(s).ItemID, 0) << "created and freed again";
  SpellDefs.Redim(0, false);
}

TEST_F(CharacterCreateTest, TheListGivesTheFirstFiveInUuidOrderAndDeletionFreesTheName) {
  for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) {
    // Admin status lets ACCOUNT go past the per-account limit, so seven characters exist.
    Settings.AdminList = {"ACCOUNT"};
    ASSERT_TRUE(Create(Message(name)));
  }
  ASSERT_TRUE(Create(Message("Stranger"), "OTHER"));
  clsPktPlayerList list;
  // The account is matched without regard to case, and only the first five of the seven are
  // listed.
  modPlayer_Fill_Player_List(Connection(), "account", list);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetName(i), std::vector<std::string>({"One", "Two", "Three", "Four", "Five"})[i]);

  // Deletion by account and name trims and case-folds both values.
  EXPECT_TRUE(modPlayer_Delete_Player(" account ", "TWO", 0));
  EXPECT_EQ(Stored(2).Deleted, -1);
  EXPECT_EQ(PlayerDirectory.at(2).Deleted, -1);
  EXPECT_FALSE(modPlayer_Delete_Player("ACCOUNT", "Two", 0)) << "already gone";
  clsPktPlayerList after;
  modPlayer_Fill_Player_List(Connection(), "ACCOUNT", after);
  EXPECT_EQ(after.GetName(1), "Three");
  Settings.AdminList.clear();
  // With admin status gone, OTHER still owns only Stranger, so it may create another, and the
  // deleted name can be taken again.
  EXPECT_TRUE(Create(Message("two"), "OTHER")) << "the name is free for anybody";
}

TEST_F(CharacterCreateTest, TheWipeLeavesAdministratorsButTheirOwnAccountMayDelete) {
  ASSERT_TRUE(Create(Message("Boss")));
  PlayerRecord p = Stored(1);
  // Marking the stored record Admin blocks deletion by UUID but not deletion by account and name.
  p.Admin = -1;
  PlayerDat().Write(1, p);
  EXPECT_FALSE(modPlayer_Delete_Player("", "", 1));
  EXPECT_EQ(Stored(1).Deleted, 0);
  EXPECT_TRUE(modPlayer_Delete_Player("ACCOUNT", "Boss", 0));
}

}  // namespace
