/*
 * Loads item.ini texts through modItem_Init(-1), then checks the itemdef.dat bytes and the four
 * CSV lists left in the test folder. SetUp and TearDown reset definitions, their texts, skills and
 * the console, so each test starts from empty tables.
 */
#include "items/defs/itemdef_dat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/misc/animation.h"
#include "items/defs/item_csv_lists.h"
#include "items/defs/item_def_image.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_ini.h"
#include "items/item_texts.h"
#include "platform/console_model.h"
#include "players/skills/skill_defs.h"
#include "testkit/world_fixture.h"

namespace {

class ItemDefFilesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    platform::Console_Init();
    modItem_Reset_Defs();
    ItemDefTexts.Redim(-1, false);
    modPlayer_Reset_Skills();
  }
  void TearDown() override {
    modItem_Reset_Defs();
    ItemDefTexts.Redim(-1, false);
    modPlayer_Reset_Skills();
    platform::Console_Init();
    WorldTest::TearDown();
  }
  bool Load(const std::string& text) {
    folder.Write("item.ini", text);
    // The tests read the files right after this call, so the load is what writes them.
    return modItem_Init(-1);
  }
};

// Pads the name to 30 characters between quotes; names must be 30 characters or fewer.
std::string Name30(const std::string& name) { return "\"" + name + std::string(30 - name.size(), ' ') + "\""; }

const std::string kWeaponHeader =
    "\"Name\",\"Skill\",\"Rating\",\"Damage Low\",\"Damage High\",\"Speed\",\"Burden\",\"Poison\",\"Range\","
    "\"2-Hand\",\"Value\",\"SkillReq\"\r\n";
const std::string kFoodHeader =
    "\"Name\",\"Value\",\"Food\",\"Water\",\"FoodLife\",\"FoodStamina\",\"FoodMana\",\"PoisonCure\",\"PoisonDamage\"\r\n";
const std::string kArmorHeader = "\"Name\",\"Value\",\"TOTAL AL\",\"AL\",\"MAL\",\"Burden\"\r\n";
const std::string kWandHeader = "\"Name\",\"Value\",\"Power\",\"Stability\"\r\n";

TEST_F(ItemDefFilesTest, GapsAreWrittenUndefinedAndFieldsSitAtTheirOffsets) {
  ASSERT_TRUE(Load("ITEM=1\nNAME=Rock\nITEM=2\nNAME=Bomb\nEXPLODE\nFASTPROCESS=0.75\nITEM=5\nNAME=Stick\n"));
  const std::string dat = folder.Read("itemdef.dat");
  // The highest ITEM is 5, so there are five records of 440 bytes: 2200.
  ASSERT_EQ(dat.size(), 2200u);
  for (int record : {3, 4}) {
    // Ids 3 and 4 are never defined, so their records start with zero bytes.
    EXPECT_EQ(dat[(record - 1) * 440], 0) << record;
    EXPECT_EQ(dat[(record - 1) * 440 + 1], 0) << record;
  }
  EXPECT_EQ(static_cast<std::uint8_t>(dat[0]), 0xFF);  // record 1 defined: -1
  const std::size_t bomb = 440;
  // Byte 336 of the bomb's record is expected to hold -1 from EXPLODE.
  EXPECT_EQ(static_cast<std::uint8_t>(dat[bomb + 336]), 0xFF);
  float fast = 0;
  std::memcpy(&fast, dat.data() + bomb + 379, 4);  // the host is little-endian, as the file is
  // The float sits unaligned at offset 379, so it is read with memcpy.
  EXPECT_EQ(fast, 0.75f);
  EXPECT_EQ(folder.Read("item-weapon.csv"), kWeaponHeader);
  EXPECT_EQ(folder.Read("item-food.csv"), kFoodHeader);
  EXPECT_EQ(folder.Read("item-armor.csv"), kArmorHeader);
  EXPECT_EQ(folder.Read("item-wand.csv"), kWandHeader);
}

TEST(ItemCsvLines, AWeaponLineHoldsItsColumnsInOrder) {
  ItemDef sword;
  sword.Name.Assign("Short Sword");
  sword.Class = ItemClassWeapon;
  sword.CombatSkill = 3;
  sword.WeaponRating = 16;
  sword.DamageLow = 2;
  sword.DamageHigh = 6;
  sword.AttackSpeed = 2.5f;
  sword.Burden = 4;
  sword.WeaponMaxRange = 1;
  sword.Value = 50;
  // The name is padded to 30 in quotes, and TwoHandWeapon 0 prints as #FALSE#.
  EXPECT_EQ(Weapon_Csv_Line(sword), "\"Short Sword                   \",3,16,2,6,2.5,4,0,1,#FALSE#,50,0\r\n");
  sword.TwoHandWeapon = -1;
  sword.AttackSpeed = 0.1f;  // the shortest digits that read back the same float
  EXPECT_EQ(Weapon_Csv_Line(sword), "\"Short Sword                   \",3,16,2,6,0.1,4,0,1,#TRUE#,50,0\r\n");
}

TEST_F(ItemDefFilesTest, EachListTakesItsOwnDefinitions) {
  ASSERT_TRUE(Load(
      "ITEM=1\nNAME=Short Sword\nCLASS=WEAPON\nCOMBATSKILL=3\nDAMAGELOW=2\nDAMAGEHIGH=6\nATTACKSPEED=2.5\n"
      "BURDEN=4\nWEAPONMAXRANGE=1\nVALUE=50\n"
      "ITEM=2\nNAME=Apple\nCLASS=FOOD\nVALUE=5\n"
      "ITEM=3\nNAME=Bread Knife\nCLASS=WEAPON\nCOMBATSKILL=3\nFOOD=4\nVALUE=7\n"
      "ITEM=4\nNAME=Plate\nCLASS=ARMOR\nVALUE=300\nARMORLEVEL=30000\nMAGICARMORLEVEL=3000\nBURDEN=20\n"
      "ITEM=5\nNAME=Cap\nCLASS=ARMOR\nVALUE=10\nARMORLEVEL=2\nMAGICARMORLEVEL=1\nBURDEN=1\n"
      "ITEM=6\nNAME=Oak Wand\nCLASS=WAND\nVALUE=90\nMAGICPOWER=1.25\nMAGICSTABILITY=60\n"));
  // The load prices weapons and armour itself; the lists show what it set.
  auto value = [](int id) { return "," + std::to_string(ItemDefs.at(id).Value) + ","; };
  // The WeaponRating of 16 is computed by the load, not given in the text.
  ASSERT_EQ(ItemDefs.at(1).WeaponRating, 16.0f);
  const std::string sword = Name30("Short Sword") + ",3,16,2,6,2.5,4,0,1,#FALSE#" + value(1) + "0\r\n";
  // A weapon that gives FOOD lands in the weapon list with zero damage and speed, and in the food
  // list too.
  const std::string knife = Name30("Bread Knife") + ",3,0,0,0,0,0,0,1,#FALSE#" + value(3) + "0\r\n";
  EXPECT_EQ(folder.Read("item-weapon.csv"), kWeaponHeader + sword + knife);
  EXPECT_EQ(folder.Read("item-food.csv"), kFoodHeader + Name30("Apple") + ",5,0,0,0,0,0,0,0\r\n" +
                                              Name30("Bread Knife") + value(3) + "4,0,0,0,0,0,0\r\n");
  // The plate's levels overflow their 16-bit sum: only its line is left out.
  EXPECT_EQ(folder.Read("item-armor.csv"), kArmorHeader + Name30("Cap") + value(5) + "3,2,1,1\r\n");
  // The overflow is logged under the saver's prefix, while the later Cap line is kept.
  EXPECT_TRUE(Logged("Error_modItemDef_Save_ItemDef : Overflow")) << Log();
  EXPECT_EQ(folder.Read("item-wand.csv"), kWandHeader + Name30("Oak Wand") + ",90,1.25,60\r\n");
  // There are still six records, although the plate's CSV line failed.
  EXPECT_EQ(folder.Read("itemdef.dat").size(), 6u * 440);
}

TEST_F(ItemDefFilesTest, AFailedReloadLeavesThePreviousFiles) {
  ASSERT_TRUE(Load("ITEM=1\nNAME=Cap\nCLASS=ARMOR\nARMORLEVEL=2\n"));
  const std::string dat = folder.Read("itemdef.dat");
  const std::string armor = folder.Read("item-armor.csv");
  // The second text is rejected, and the files from the first load stay untouched.
  EXPECT_FALSE(Load("ITEM=1\nNAME=Cap\nITEM=2\nFIRECATCH=300\n"));
  EXPECT_EQ(folder.Read("itemdef.dat"), dat);
  EXPECT_EQ(folder.Read("item-armor.csv"), armor);
}

TEST_F(ItemDefFilesTest, AFailedWriteIsLoggedAndTheOldFileStaysWhole) {
  ASSERT_TRUE(Load("ITEM=1\nNAME=Cap\nCLASS=ARMOR\nARMORLEVEL=2\n"));
  const std::string dat = folder.Read("itemdef.dat");
  // A directory where the new file would be staged makes that one write fail.
  std::filesystem::create_directory(folder.File(".itemdef.dat.new"));
  ClearLog();
  // The load still succeeds; only the staged itemdef.dat write fails.
  ASSERT_TRUE(Load("ITEM=1\nNAME=Cap\nCLASS=ARMOR\nARMORLEVEL=2\nITEM=2\nNAME=Hat\nCLASS=ARMOR\nARMORLEVEL=1\n"));
  EXPECT_TRUE(Logged("Error_modItemDef_Save_ItemDef : ")) << Log();
  EXPECT_EQ(folder.Read("itemdef.dat"), dat);
  // The armour list holds both items, so one failed file does not stop the others.
  EXPECT_EQ(folder.Read("item-armor.csv"), kArmorHeader + Name30("Cap") + "," + std::to_string(ItemDefs.at(1).Value) +
                                               ",2,2,0,0\r\n" + Name30("Hat") + "," +
                                               std::to_string(ItemDefs.at(2).Value) + ",1,1,0,0\r\n");
}

}  // namespace
