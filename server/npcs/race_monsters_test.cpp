/*
 * Checks race monsters against a world prepared by RaceTest. It covers the file round trip and its
 * record layout, the hold placed on a file that could not be read, drinking, gifts, and the
 * RACECOUNT, RACESTATS, RACEDROP and RACEADD commands. Race_Monster builds a live race monster by
 * hand in a chosen slot and monster record. Added goes through modMonster_Add as the load does.
 * Each case compares the replies and log lines the fixture gathers, and the slots, items and maps
 * left afterwards.
 */
#include "npcs/race_monsters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_add.h"
#include "monsters/monster_common_steps.h"
#include "monsters/monster_remove.h"
#include "npcs/race_test_fixture.h"
#include "world/world_maps.h"

namespace {

class RaceMonstersTest : public RaceTest {
 protected:
  // A live race monster of kind in slot at (x, y), paired with record m.
  PlayerRecord& Race_Monster(std::int16_t m, std::int16_t slot, int x, int y, std::int16_t kind = kMale) {
    PlayerRecord& p = world.Monster(slot, kind, x, y, 0, MonsterDefs.at(kind).Name.Trimmed());
    p.InWorld = -1;
    p.MonsterIndex = m;
    if (Monsters.Upper() < m) Monsters.Redim(m, true);
    MonsterRecord& r = Monsters.at(m);
    r.Active = -1;
    r.MonsterNo = kind;
    r.PlayerIndex = slot;
    r.RaceMonster = -1;
    return p;
  }
  // A monster added the usual way, flagged as a race monster; its slot.
  std::int16_t Added(std::int16_t kind, int x, int y) {
    const std::int16_t slot = modMonster_Add(kind, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    EXPECT_GE(slot, 1);
    Monsters.at(PlayerAt(slot).MonsterIndex).RaceMonster = -1;
    return slot;
  }
  static void Put(PlayerRecord& p, int k, std::int16_t id, std::int32_t qty) {
    // Blanking first clears anything else the slot held before the id and quantity are set.
    p.Inventory.at(k) = BlankItem;
    p.Inventory.at(k).ItemID = id;
    p.Inventory.at(k).Quantity = qty;
  }
  static MonsterRecord& Record(std::int16_t slot) { return Monsters.at(PlayerAt(slot).MonsterIndex); }
};

TEST_F(RaceMonstersTest, RaceMonstersComeBackWithTheirPlaceHomeGrowthAndOneStackOfEachPotion) {
  const std::int16_t a = Added(kMale, 50, 50);
  const std::int16_t b = Added(kFemale, 70, 70);
  Added(kArcher, 90, 90);
  Monsters.at(PlayerAt(Added(kMage, 95, 95)).MonsterIndex).RaceMonster = 0;  // an ordinary monster: not kept
  Record(a).GrowthPoints = 7;
  Put(PlayerAt(a), 1, kLifePotion, 2);
  Put(PlayerAt(a), 2, kLifePotion, 5);  // the later stack of a kind is the one kept
  Put(PlayerAt(a), 3, kSword, 1);
  Put(PlayerAt(a), 4, kManaPotion, 9);  // beyond the third slot: not kept
  Record(b).HomeX = 72;                 // away from home
  Put(PlayerAt(b), 2, kStaminaPotion, 4);
  const PlayerRecord& pa = PlayerAt(a);
  const PlayerRecord& pb = PlayerAt(b);
  // Positions are taken from the world after the adds rather than from the cells that were asked
  // for.
  const std::int16_t ax = pa.Xpos, ay = pa.Ypos, bx = pb.Xpos, by = pb.Ypos;

  // Three race monsters are saved; the unflagged mage is not.
  EXPECT_EQ(Save_Race_Monsters(), 3);
  const std::vector<std::uint8_t> file = Read("monsterrace.dat");
  // Each record is 117 bytes, and three monsters plus a closing record make four.
  ASSERT_EQ(file.size(), 4u * 117u);
  // Reads a little-endian 16-bit value at a byte offset.
  auto i16 = [&](std::size_t at) { return static_cast<std::int16_t>(file[at] | (file[at + 1] << 8)); };
  EXPECT_EQ(i16(0), kMale);
  EXPECT_EQ(i16(2), ax);
  EXPECT_EQ(i16(14), 7);        // GrowthPoints
  EXPECT_EQ(i16(16), 5);        // LifePotions
  EXPECT_EQ(i16(20), 0);        // ManaPotions
  // Offset 8 in the second record holds the home x set above.
  EXPECT_EQ(i16(117 + 8), 72);  // b's home x
  // The closing record: monster number 0, then the last record's fields again.
  EXPECT_EQ(i16(3 * 117), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 3 * 117 + 2, file.end()),
            std::vector<std::uint8_t>(file.begin() + 2 * 117 + 2, file.begin() + 3 * 117));

  // Every active monster is removed and the world is reset, so the load starts from nothing. The
  // slots in back[] then follow load order.
  for (int m = 1; m <= Monsters.Upper(); ++m)
    if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), 0, 0);
  world.Clear();
  modMonster_Load_Race();
  EXPECT_TRUE(Logged("Races loaded: 3"));
  std::vector<std::int16_t> back;
  for (int slot = 100; slot <= Player.Upper(); ++slot)
    if (Player.at(slot).InUse != 0) back.push_back(static_cast<std::int16_t>(slot));
  ASSERT_EQ(back.size(), 3u);
  const PlayerRecord& male = PlayerAt(back[0]);
  const MonsterRecord& maleRecord = Record(back[0]);
  EXPECT_EQ(male.MonsterNo, kMale);
  EXPECT_EQ(male.Xpos, ax);
  EXPECT_EQ(male.Ypos, ay);
  // Monster a stands where it was added, so it comes back on its home in home mode.
  EXPECT_EQ(maleRecord.Mode, MonsterModeHome);
  EXPECT_EQ(maleRecord.GrowthPoints, 7);
  EXPECT_EQ(maleRecord.RaceMonster, -1);
  EXPECT_EQ(maleRecord.RaceIndex, 0);  // a reloaded race monster belongs to no race
  // Only the later life quantity, 5, was saved. The sword and the fourth-slot mana potion were
  // not, so slot 2 comes back empty.
  EXPECT_EQ(male.Inventory.at(1).ItemID, kLifePotion);
  EXPECT_EQ(male.Inventory.at(1).Quantity, 5);
  EXPECT_EQ(male.Inventory.at(2).ItemID, 0);
  const PlayerRecord& female = PlayerAt(back[1]);
  EXPECT_EQ(female.Xpos, bx);
  EXPECT_EQ(female.Ypos, by);
  // Monster b's home x was moved off its cell, so it comes back guarding.
  EXPECT_EQ(Record(back[1]).Mode, MonsterModeGuard);
  EXPECT_EQ(Record(back[1]).HomeX, 72);
  EXPECT_EQ(female.Inventory.at(1).ItemID, kStaminaPotion);
  EXPECT_EQ(female.Inventory.at(1).Quantity, 4);
}

TEST_F(RaceMonstersTest, NoRaceMonsterSavesTheClosingRecordAloneAndADamagedFileIsMovedAside) {
  // With no race monster, the file is the closing record alone: 117 zero bytes.
  EXPECT_EQ(Save_Race_Monsters(), 0);
  EXPECT_EQ(Read("monsterrace.dat"), std::vector<std::uint8_t>(117, 0));

  // 117 + 5 bytes is not a whole number of records. The load logs that, adds nothing and leaves
  // exactly one file whose name starts with monsterrace.dat. beside it.
  Write("monsterrace.dat", std::string(117 + 5, '\0'));
  modMonster_Load_Race();
  EXPECT_TRUE(Logged("modMonster_Load_Race : monsterrace.dat cannot be read"));
  EXPECT_TRUE(Logged("Races loaded: 0"));
  EXPECT_EQ(Files("monsterrace.dat.").size(), 1u);
  // A record whose monster cannot be added is skipped; the rest is read.
  MonsterRaceRecord gone, kept;
  // Monster number 99 cannot be added, so only the mage is counted.
  gone.MonsterNo = 99;
  kept.MonsterNo = kMage;
  kept.Xpos = kept.HomeX = 40;
  kept.Ypos = kept.HomeY = 40;
  Write("monsterrace.dat", Monster_Race_Image({gone, kept}));
  world.Clear();
  modMonster_Load_Race();
  EXPECT_TRUE(Logged("Races loaded: 1"));
}

TEST_F(RaceMonstersTest, ARaceMonsterDrinksWhenLowFromItsFirstThreeSlots) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> set;
    std::int16_t life, stamina, mana;  // after the turn
    std::vector<std::int32_t> left;    // quantities of slots 1..3 after
  };
  // Each case starts from a maximum of 10 for every stat. The expected numbers show 6 life, 7
  // stamina and 8 mana per potion; for example, life 1 becomes 7 and stamina 24 becomes 31.
  const Case cases[] = {
      {"life at exactly half: no drink",
       [](PlayerRecord& p) {
         p.Life = 5;
         Put(p, 1, kLifePotion, 2);
       },
       5,
       10,
       10,
       {2, 0, 0}},
      {"life below half: one potion",
       [](PlayerRecord& p) {
         p.Life = 4;
         Put(p, 1, kLifePotion, 2);
       },
       10,
       10,
       10,
       {1, 0, 0}},
      {"life rises by the potion's own value",
       [](PlayerRecord& p) {
         p.Life = 1;
         Put(p, 1, kLifePotion, 1);
       },
       7,
       10,
       10,
       {0, 0, 0}},
      {"stamina at exactly a quarter: no drink",
       [](PlayerRecord& p) {
         p.MaxStamina = 100;
         p.Stamina = 25;
         Put(p, 1, kStaminaPotion, 1);
       },
       10,
       25,
       10,
       {1, 0, 0}},
      {"stamina below a quarter",
       [](PlayerRecord& p) {
         p.MaxStamina = 100;
         p.Stamina = 24;
         Put(p, 2, kStaminaPotion, 3);
         Put(p, 1, kLifePotion, 1);
       },
       10,
       31,
       10,
       {1, 2, 0}},
      {"a mana potion gives the mana of its own definition",
       [](PlayerRecord& p) {
         p.Mana = 1;
         Put(p, 3, kManaPotion, 1);
         Put(p, 1, kLifePotion, 1);
         Put(p, 2, kLifePotion, 1);
       },
       10,
       10,
       9,
       {1, 1, 0}},
      {"all three low: three potions in one turn",
       [](PlayerRecord& p) {
         p.Life = p.Stamina = p.Mana = 1;
         Put(p, 1, kManaPotion, 1);
         Put(p, 2, kStaminaPotion, 1);
         Put(p, 3, kLifePotion, 1);
       },
       7,
       8,
       9,
       {0, 0, 0}},
      {"a sword in slot 1 ends the look",
       [](PlayerRecord& p) {
         p.Life = 1;
         Put(p, 1, kSword, 1);
         Put(p, 2, kLifePotion, 1);
       },
       1,
       10,
       10,
       {1, 1, 0}},
      {"an empty slot ends the look too",
       [](PlayerRecord& p) {
         p.Life = 1;
         Put(p, 2, kLifePotion, 1);
       },
       1,
       10,
       10,
       {0, 1, 0}},
      {"of two life stacks the later is drunk",
       [](PlayerRecord& p) {
         p.Life = 1;
         Put(p, 1, kLifePotion, 4);
         Put(p, 2, kLifePotion, 4);
       },
       7,
       10,
       10,
       {4, 3, 0}},
      {"a maximum of 0 is never low",
       [](PlayerRecord& p) {
         p.Life = 0;
         p.MaxLife = 0;
         Put(p, 1, kLifePotion, 1);
       },
       0,
       10,
       10,
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each case reuses slot 120 and record 1, rebuilds the monster through Race_Monster and clears
    // the whole pack before setting it up.
    PlayerRecord& p = Race_Monster(1, 120, 30, 30);
    for (int k = 1; k <= 50; ++k) p.Inventory.at(k) = BlankItem;
    c.set(p);
    modMonster_Race_Use_Item(120);
    EXPECT_EQ(p.Life, c.life) << c.what;
    EXPECT_EQ(p.Stamina, c.stamina) << c.what;
    EXPECT_EQ(p.Mana, c.mana) << c.what;
    // Quantities are checked for slots 1 to 3, and any emptied slot must also have lost its item
    // id.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.Inventory.at(k).Quantity, c.left[k - 1]) << c.what << " slot " << k;
    for (int k = 1; k <= 3; ++k)
      if (p.Inventory.at(k).Quantity == 0) {
        EXPECT_EQ(p.Inventory.at(k).ItemID, 0) << c.what << " slot " << k;
      }
  }
  // No case may end in an error inside the guarded call.
  EXPECT_FALSE(Logged("Error_"));
}

TEST_F(RaceMonstersTest, OnlyMinorPotionsAreTakenAsGiftsOntoTheirStackOrIntoTheFirstFreeSlot) {
  PlayerRecord& giver = PlayerAt(1);
  PlayerRecord& monster = Race_Monster(1, 120, 61, 60);
  Put(giver, 4, kSword, 1);
  // A sword is refused and stays with the giver.
  modMonster_Give_Race_Item(1, 4, 120);
  EXPECT_EQ(Replies(), std::vector<std::string>{"This monster does not accept this item."});
  EXPECT_EQ(giver.Inventory.at(4).ItemID, kSword);

  Put(monster, 1, kSword, 1);
  // The sword in slot 1 and the free slot 2 do not take the gift. Instead the existing life stack
  // in slot 3 grows from 2 to 6.
  Put(monster, 3, kLifePotion, 2);
  Put(giver, 5, kLifePotion, 4);
  modMonster_Give_Race_Item(1, 5, 120);
  EXPECT_EQ(Replies().back(), "You give Orc Male the item.");
  EXPECT_EQ(monster.Inventory.at(3).Quantity, 6);
  EXPECT_EQ(monster.Inventory.at(2).ItemID, 0);
  EXPECT_EQ(giver.Inventory.at(5).ItemID, 0);

  Put(giver, 6, kStaminaPotion, 2);
  // With no stamina stack in the pack, the first free slot, 2, takes the gift.
  modMonster_Give_Race_Item(1, 6, 120);
  EXPECT_EQ(monster.Inventory.at(2).ItemID, kStaminaPotion);
  EXPECT_EQ(monster.Inventory.at(2).Quantity, 2);

  // A full pack without a stack of that potion takes nothing.
  for (int k = 1; k <= 50; ++k) Put(monster, k, kSword, 1);
  Put(giver, 7, kManaPotion, 1);
  world.Clear();
  // The failure is logged by the guard, and the giver's slot is untouched.
  modMonster_Give_Race_Item(1, 7, 120);
  EXPECT_EQ(giver.Inventory.at(7).ItemID, kManaPotion);
  EXPECT_TRUE(Logged("Error_modMonster_Give_Race_Item : "));
}

TEST_F(RaceMonstersTest, RaceCountCountsEveryNameThatStandsInTheWordsTyped) {
  world.Monster(100, kMale, 20, 20, 0, "Gob");
  world.Monster(101, kMale, 21, 20, 0, "Orc Gob");
  world.Monster(102, kMale, 22, 20, 0, "Orc Warrior");
  world.Monster(103, kMale, 23, 20, 0, "Gob");
  world.Monster(104, kMale, 24, 20, 0, "Goblin");
  world.Monster(105, kMale, 25, 20, 0, "Gob").InUse = 0;  // a free slot
  world.Character(5, 5, 26, 20, 0, "Gob");                // a character below slot 100
  // ORC GOBLIN counts Gob twice (slots 100 and 103) and Orc Gob and Goblin once each. Orc Warrior
  // is not in the words, slot 105 is free and slot 5 lies below 100.
  EXPECT_TRUE(Type("/racecount orc goblin"));
  EXPECT_EQ(Replies(), (std::vector<std::string>{"Race count for ORC GOBLIN", "    Gob : 2", "    Orc Gob : 1",
                                                 "    Goblin : 1", "Total count 4"}));
  world.Clear();
  // With nothing typed after the command, no reply is sent and the guard logs an error.
  Type("/racecount");
  EXPECT_TRUE(Replies().empty());
  EXPECT_TRUE(Logged("Error_modMonster_Race_Count : "));
}

TEST_F(RaceMonstersTest, RaceStatsSkipSlotOneHundredWhileRaceDropEmptiesIt) {
  PlayerRecord& first = Race_Monster(1, 100, 61, 60);
  PlayerRecord& second = Race_Monster(2, 101, 59, 61, kFemale);
  Race_Monster(3, 102, 65, 65);  // beyond the nine cells
  Monsters.at(2).GrowthPoints = 7;
  // The female kind's growth timeout of 50 is what its stats line shows after "of".
  MonsterDefs.at(kFemale).GrowthMonsterTimeout = 50;
  Put(first, 1, kLifePotion, 5);
  Put(first, 4, kLifePotion, 3);
  Put(second, 2, kSword, 1);
  Put(second, 3, kStaminaPotion, 2);
  // Only the female in slot 101 is reported. Slot 100 is passed over by the stats, and slot 102
  // lies outside the nine cells.
  EXPECT_TRUE(Type("/racestats"));
  EXPECT_EQ(Replies(),
            std::vector<std::string>{"Orc Female : 7 of 50 : Carrying  1 Long Sword,  2 Minor Stamina Potion, "});
  // Called directly, the monster in slot 102 is told too; its kind has timeout 0 and it carries
  // nothing.
  modMonster_Race_Stats_DoIt(1, 102);
  EXPECT_EQ(Replies(), std::vector<std::string>{"Orc Male : 0 of 0 : Carrying  nothing"});

  // The drop takes slots 1 to 3 from both slot 100 and slot 101. Five life potions, a sword and
  // two stamina potions make 8, while slot 4's stack of 3 stays.
  EXPECT_TRUE(Type("/racedrop"));
  EXPECT_EQ(Replies().back(), "8 items droppped.");
  EXPECT_EQ(first.Inventory.at(1).ItemID, 0);
  EXPECT_EQ(first.Inventory.at(4).Quantity, 3);
  EXPECT_EQ(second.Inventory.at(2).ItemID, 0);
  EXPECT_EQ(second.Inventory.at(3).ItemID, 0);
  // Dropped items lie on the monster's own cell.
  EXPECT_NE(MapItems.at(61, 60, 0), 0);
}

TEST_F(RaceMonstersTest, AddRaceAddsARaceMonsterNorthOfTheCallerOrSaysWhyNot) {
  // A unique kind is refused before the add. A child whose weapon names no item fails in the add
  // itself.
  Kind(kMage, "Orc Mage").Unique = -1;
  Kind(kChild, "Orc Child").Weapon = 999;  // names no item: it cannot be built
  const struct {
    const char* text;
    const char* answer;
  } cases[] = {
      {"/addrace orc male", "Monster Race: ORC MALE added"},
      {"/RACEADD  Orc Female ", "Monster Race: ORC FEMALE added"},
      {"/addrace nobody", "Monster Race: NOBODY not found"},
      {"/addrace orc mage", "Monster is unique and CANNOT be added"},
      {"/addrace orc child", "Monster Race: ORC CHILD NOT added, might be unique"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Type(c.text)) << c.text;
    EXPECT_EQ(Replies(), std::vector<std::string>{c.answer}) << c.text;
  }
  // The added male lands one cell north of the caller, at (60, 59).
  const int slot = Presence_Map.at(60, 59, 0) - 1;
  ASSERT_GE(slot, 100);
  EXPECT_EQ(PlayerAt(slot).MonsterNo, kMale);
  EXPECT_EQ(Record(static_cast<std::int16_t>(slot)).RaceMonster, -1);
  // Added by command, the monster is flagged but given no race slot.
  EXPECT_EQ(Record(static_cast<std::int16_t>(slot)).RaceIndex, 0);

  // While the monster loop is busy, the command only asks the caller to retry.
  MonsterProcessBusy = true;
  Type("/addrace orc male");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Failed in process, please try again."});
  MonsterProcessBusy = false;
  // Without a monster name, no reply is sent.
  Type("/addrace");
  EXPECT_TRUE(Replies().empty());
}

// A monsterrace.dat that cannot even be read keeps its race monsters out of
// every save until a load reads it whole: an empty list written over it
// would lose every potion it holds.
TEST_F(RaceMonstersTest, AFileThatCannotBeReadIsNotWrittenOver) {
  // A directory where the file should be can be neither read nor moved aside. The load therefore
  // leaves saves held back, and the save reports -1.
  std::filesystem::create_directories(platform::DataPath("monsterrace.dat") + "/unreadable");
  modMonster_Load_Race();
  EXPECT_TRUE(Logged("modMonster_Load_Race")) << "the failed read is logged";
  EXPECT_EQ(Save_Race_Monsters(), -1);
  EXPECT_TRUE(Logged("monsterrace.dat could not be read and was not moved aside; it is not written over"));
  std::filesystem::remove_all(platform::DataPath("monsterrace.dat"));
  // Once the path is gone, the load succeeds with nothing to read and lifts the hold, so the save
  // writes 0 records.
  modMonster_Load_Race();
  EXPECT_EQ(Save_Race_Monsters(), 0);
}

}  // namespace
