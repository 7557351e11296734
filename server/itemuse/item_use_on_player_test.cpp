/*
 * Exercises modItemUse_Player_Item_On_Player, which puts a pack tool to use on a character or
 * monster. The tests check the order of its refusals and their texts, and the error line when a
 * number names nothing in its table. They also check the rest time left on a patient and the
 * proximity rule for a user without a connection. The fixture puts a patient in slot 2 beside the
 * hero. Rule loads a bandage-on-player rule that heals 10 and costs no skill or stamina, so a case
 * only has to add the keys or state that should refuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/item_use_calls.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "itemuse/itemuse_services.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kBandage = 10, kLantern = 11;
constexpr std::int16_t kPatient = 2;
constexpr std::int16_t kWolf = 5;
// The success text is colour 8, as the roll's Consume stage sends it.
const Said kSuccess = Told("Use item successful.", 8);

class ItemUseOnPlayerTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kBandage, "Bandage", ItemClassNormal);
    Def(kLantern, "Lantern", ItemClassNormal);
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    world.Character(2, kPatient, 51, 50, 0, "Patient");
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    // Monsters.Redim(0) empties the monster table so the wolf record made in a test cannot leak
    // into the next one.
    Monsters.Redim(0, false);
    CombatTest::TearDown();
  }
  static void Rule(const std::string& extra) {
    ItemUseIniRead read =
        ReadItemUseIni("ITEMUSE\nITEMTOOL=Bandage\nITEMFOCUS=<PLAYER>\nHEAL=10\nSKILLMIN=0\nSTAMINACOST=0\n" + extra + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  static PlayerRecord& Patient() { return PlayerAt(kPatient); }
  // Only log lines that begin with "Error" count; other log output is ignored.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(ItemUseOnPlayerTest, EachCheckInItsOrder) {
  const std::string missing = "Use item failed. A Lantern is required to be within ";
  struct {
    const char* what;
    std::string extra;
    std::function<void()> setUp;
    std::int16_t target, useID;
    std::string told;  // the refusal; "" for a success, "-" for silence
  } cases[] = {
      {"a bandage on a neighbour", "", [] {}, kPatient, 0, ""},
      {"the rule named by the request", "", [] {}, kPatient, 1, ""},
      {"on himself", "", [] {}, kHero, 0, ""},
      {"no rule for the item", "", [] { Hero().Inventory.at(1).ItemID = kLantern; }, kPatient, 0,
       "Use item failed. Use not defined."},
      {"a named rule for another tool", "", [] { Hero().Inventory.at(1).ItemID = kLantern; }, kPatient, 1,
       "Use item failed. Use not defined."},
      {"an inactive named rule", "", [] { ItemUseDefs.at(1).Active = 0; }, kPatient, 1,
       "Use item failed. Use not defined."},
      {"perks", "PERKS", [] {}, kPatient, 0, "Sorry, this action requires Perks."},
      {"too far", "", [] { Patient().Xpos = 53; }, kPatient, 0, "Use item failed. Get closer."},
      {"exactly in range", "RANGE=3", [] { Patient().Xpos = 53; }, kPatient, 0, ""},
      {"the other level", "", [] { Patient().Zpos = 1; }, kPatient, 0, "Use item failed. Get closer."},
      {"not the monster wanted", "MONSTERID=5", [] { Monsters.at(1).MonsterNo = 4; }, 150, 0,
       "You may only perform this action on a Wolf"},
      {"the monster wanted", "MONSTERID=5", [] {}, 150, 0, ""},
      {"still resting", "", [] { Patient().UsageTimeout = 3; }, kPatient, 0,
       "Patient is not ready to have this done yet."},
      {"an item wanted near", "PROXIMITYITEM0=Lantern\nPROXIMITYRANGE0=2", [] {}, kPatient, 0, missing + "2 range"},
      {"the first missing line told", "PROXIMITYITEM0=Lantern\nPROXIMITYITEM1=Bandage\nPROXIMITYITEM2=Lantern\nPROXIMITYRANGE2=7",
       [] { Hero().Inventory.at(1).ItemID = kBandage; }, kPatient, 0, missing + "0 range"},
      {"within range on the ground", "PROXIMITYITEM0=Lantern\nPROXIMITYRANGE0=1",
       [&] { world.Item(kLantern, 51, 51); }, kPatient, 0, ""},
      {"range 0 is the user's own cell", "PROXIMITYITEM0=Lantern\nPROXIMITYRANGE0=0",
       [&] { world.Item(kLantern, 51, 51); }, kPatient, 0, missing + "0 range"},
      {"in the pack at any range", "PROXIMITYITEM0=Lantern\nPROXIMITYRANGE0=0",
       [] { Hero().Inventory.at(9) = Item(kLantern); }, kPatient, 0, ""},
      {"a dead patient", "", [] { Patient().Life = 0; }, kPatient, 0, "-"},
      {"an empty slot", "", [] {}, 7, 0, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Monsters are rebuilt every case because some cases change the wolf's monster number.
    modMonster_Init_Monsters();
    MonsterDef& wolf = world.MonsterKind(kWolf);
    wolf.Active = -1;
    wolf.Name.Assign("Wolf");
    // A wolf character in player slot 150 whose monster record is index 1, for the MONSTERID
    // cases.
    world.Monster(150, kWolf, 50, 51, 0, "Wolf").MonsterIndex = 1;
    Monsters.at(1).MonsterNo = kWolf;
    PlayerAt(150).Life = 20;
    PlayerAt(150).MaxLife = 40;
    // Every case starts with a never-wearing bandage in slot 1 and an empty slot 9.
    Hero().Inventory.at(1) = Item(kBandage);
    Hero().Inventory.at(1).UsesLeft = -1;
    Hero().Inventory.at(9) = ItemRecord{};
    Patient().Xpos = 51;
    Patient().Zpos = 0;
    Patient().Life = 20;
    Patient().MaxLife = 40;
    Patient().UsageTimeout = 0;
    Hero().Life = 20;
    Hero().MaxLife = 40;
    // Rule comes before setUp, so a case can change the rule it just loaded, as the inactive case
    // does.
    Rule(c.extra);
    c.setUp();
    world.Clear();
    const std::int32_t result = modItemUse_Player_Item_On_Player(kHero, 1, c.target, c.useID);
    if (c.told.empty()) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(Texts(1).back(), kSuccess);
      // HEAL=10 from Rule lifts Life above the 20 it was reset to, proving the staged use reached
      // first aid.
      EXPECT_GT(PlayerAt(c.target).Life, 20) << "the staged use gave first aid";
    } else {
      // 2 is the refusal result; a refusal tells at most one line, with colour 6, and silent
      // refusals tell nothing.
      EXPECT_EQ(result, 2);
      EXPECT_EQ(Texts(1), c.told == "-" ? std::vector<Said>{} : std::vector<Said>{Told(c.told, 6)});
    }
    EXPECT_TRUE(Errors().empty());
    // Clears the lanterns a case placed on row 51, so the ground is empty for the next case.
    for (int x = 49; x <= 53; ++x) MapItems.at(x, 51, 0) = 0;
  }
}

TEST_F(ItemUseOnPlayerTest, NumbersThatNameNothingEndTheUseWithItsErrorLine) {
  Rule("MONSTERID=5");
  Hero().Inventory.at(1) = Item(kBandage);
  struct {
    const char* what;
    std::int16_t useID;
  } cases[] = {{"a rule past the table", 99}, {"a monster rule on a character", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    // The guard logs the error under the function's name, and the result stays at the refusal
    // value 2.
    EXPECT_EQ(modItemUse_Player_Item_On_Player(kHero, 1, kPatient, c.useID), 2);
    EXPECT_TRUE(Texts(1).empty());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error_modItemUse_Player_Item_On_Player : ", 0), 0u) << errors[0];
  }
}

TEST_F(ItemUseOnPlayerTest, ARestTimeHoldsThePatientUntilTheUpkeepLetsHimGo) {
  // PLAYERUSAGETIMEOUT=2 leaves the patient with a rest time of 2, so the second use is refused by
  // the rest check.
  Rule("PLAYERUSAGETIMEOUT=2");
  Hero().Inventory.at(1) = Item(kBandage);
  Hero().Inventory.at(1).UsesLeft = -1;
  Patient().Life = 20;
  Patient().MaxLife = 100;
  EXPECT_EQ(modItemUse_Player_Item_On_Player(kHero, 1, kPatient, 0), 1);
  EXPECT_EQ(Patient().UsageTimeout, 2);
  world.Clear();
  EXPECT_EQ(modItemUse_Player_Item_On_Player(kHero, 1, kPatient, 0), 2);
  EXPECT_EQ(Texts(1), std::vector<Said>{Told("Patient is not ready to have this done yet.", 6)});
}

TEST_F(ItemUseOnPlayerTest, AMonsterUserIsNotAskedForThePackItCannotShow) {
  Rule("PROXIMITYITEM0=Lantern\nPROXIMITYRANGE0=1");
  // A user with no connection has no pack to search, so what the ground lacks counts as there.
  EXPECT_TRUE(modItemUse_Check_Proximity(NoConnection, 1, 50, 50, 0));
  EXPECT_FALSE(modItemUse_Check_Proximity(1, 1, 50, 50, 0));
  // A lantern diagonally next to 50, 50 lies within range 1 of the square searched.
  world.Item(kLantern, 49, 49);
  EXPECT_TRUE(modItemUse_Check_Proximity(1, 1, 50, 50, 0));
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
