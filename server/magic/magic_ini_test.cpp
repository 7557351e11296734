/*
 * Runs modMagic_Init from start to finish. Each case writes magic.ini into a temporary data
 * folder, reads it, and compares the log lines and the resulting SpellDefs. The fixture names the
 * few items, skills, animations and a monster that the look-ups resolve against, and resets the
 * skill table, the animations, the spell table and the data folder afterwards. One file exercises
 * the key rules together; other cases cover a file with no spells, reads that stop partway, and
 * the demo world's own content.
 */
#include "magic/magic_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "monsters/monster_defs.h"
#include "platform/data_folder.h"
#include "players/skills/skill_defs.h"
#include "testkit/small_world.h"
#include "testkit/temp_folder.h"

namespace {

// Named in SetUp, so RUNE1=, SPAWNITEM= and GOLEMITEM= lines can resolve them.
constexpr std::int16_t kFireRune = 7, kWaterRune = 8;
// The reader's default skill, CAST SPELL, resolves to kCastSpell; DEFAULTSKILL=White Magic
// resolves to kWhiteMagic.
constexpr std::int16_t kCastSpell = 2, kWhiteMagic = 5;
constexpr std::int16_t kHeal = 3;  // an animation

class MagicIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    world.Definition(kFireRune).Name.Assign("Fire Rune");
    world.Definition(kWaterRune).Name.Assign("Water Rune");
    SkillDefs[kCastSpell].Name = "Cast Spell";
    SkillDefs[kWhiteMagic].Name = "White Magic";
    // Four records, 0 to 3; only HEAL at index 3 is in use.
    Animations.assign(4, AnimationRecord{});
    Animations[kHeal].InUse = -1;
    Animations[kHeal].Name = "HEAL";
    MonsterDefs.Redim(4, false);
    // GOLEMMONSTER=clay golem resolves to this active monster 4 despite the different case.
    MonsterDefs.at(4).Active = -1;
    MonsterDefs.at(4).Name.Assign("Clay Golem");
    // Before each case the running table holds only the empty entry 0.
    SpellDefs.Redim(0, false);
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    Animations.clear();
    SpellDefs.Redim(0, false);
    platform::DataFolder_Init();
  }
  // Reads the text as magic.ini; the log lines it left.
  std::vector<std::string> Read(const std::string& text, bool whole = true) {
    folder.Write("magic.ini", text);
    world.Clear();
    // Checks whether the read replaced the running table; `whole` is false for the cases that must
    // stop.
    EXPECT_EQ(modMagic_Init(), whole) << text;
    return world.LogLines();
  }

  SmallWorld world;
  TempFolder folder;
};

// NAME= and MANA= above the first SPELL= write spell 3, the last one. DEFAULTRUNEUSE=,
// DEFAULTRANGE= and DEFAULTSKILL= come after spell 1 opens, so only spells 2 and 3 take them.
const char kEveryRule[] =
    "; a comment, then a blank line\n"
    "\n"
    "DEFAULTWANDUSE=2\n"
    "NAME=Early\n"
    "MANA=5\n"
    "SPELL=1\n"
    "NAME=First of the spells, with a name too long to keep\n"
    "PERK=0\n"
    "TARGET=self\n"
    "DAMAGETYPE= fire \n"
    "MANACOST= 12 \n"
    "WARPMEMORIZE\n"
    "RUNE1=Fire Rune\n"
    "RUNEUSE2=3\n"
    "ANIMATION0=Heal\n"
    "CASTTIME=1.5\n"
    "SUCCESSXP=70000\n"
    "SPAWNITEM=Fire Rune\n"
    "SPAWNITEM=Nothing Here\n"
    "SPAWNITEM=Water Rune\n"
    "SPAWNITEMQTY=4\n"
    "DEFAULTRUNEUSE=2\n"
    "DEFAULTRANGE=7\n"
    "DEFAULTSKILL=White Magic\n"
    "SPELL=2\n"
    "description=Keys match in any case\n"
    "TARGET=SELF \n"
    "DAMAGETYPE=ACID\n"
    "MANACOST=2.5\n"
    "WARPX\n"
    "PERKS\n"
    "GOLEMITEM=Water Rune\n"
    "GOLEMMONSTER=Nobody\n"
    "GOLEMSKILL=9\n"
    "GOLEMITEM=Fire Rune\n"
    "GOLEMMONSTER=clay golem\n"
    "SPAWNITEMQTY=6\n"
    " NAME=Indented\n"
    "SPELL=3\n"
    "SPELL=3\n"
    "NAME=Renamed\n"
    "SKILL=Cast Spell\n";

TEST_F(MagicIniTest, AWholeFileFillsEachBlockByItsRules) {
  const std::vector<std::string> log = Read(kEveryRule);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Spell Count=3",
                     "Warning: modItemDef_ItemID failed on : NOTHING HERE",
                     "WARNING_modMagic_Init : Invalid Target : TARGET=SELF ",
                     "WARNING: magic.ini unknown DamageType=DAMAGETYPE=ACID",
                     "WARNING_modMagic_Init : unknown line=>  NAME=Indented",
                     "WARNING_modMagic_Init : Spell number in USE : SPELL=3",
                 }));
  // The table ends at 3, the number on the last SPELL= line.
  ASSERT_EQ(SpellDefs.Upper(), 3);
  EXPECT_EQ(SpellDefs.at(0).Defined, 0);

  const SpellDef& one = SpellDefs.at(1);
  EXPECT_EQ(one.Defined, -1);
  // Cut to the first 30 characters.
  EXPECT_EQ(one.Name.Raw(), "First of the spells, with a na");
  EXPECT_EQ(one.Description.Trimmed(), "Unknown effects");
  EXPECT_EQ(one.Perk, -1) << "a flag takes whatever follows its word";
  EXPECT_EQ(one.Target, SpellTargetSelf);
  EXPECT_EQ(one.DamageType, 4);
  EXPECT_EQ(one.ManaCost, 12);
  EXPECT_EQ(one.WarpMemorize, -1);
  EXPECT_EQ(one.Warp, 0) << "WARPMEMORIZE is not a WARP line";
  EXPECT_EQ(one.Rune[1], kFireRune);
  // DEFAULTRUNEUSE=2 comes after SPELL=1, so untouched entries keep 1.
  EXPECT_EQ(one.RuneUse[1], 1);
  EXPECT_EQ(one.RuneUse[2], 3);
  EXPECT_EQ(one.Animation[0], kHeal);
  EXPECT_FLOAT_EQ(one.CastTime, 1.5F);
  EXPECT_EQ(one.SuccessXP, 70000);
  EXPECT_EQ(one.WandUse, 2);
  // DEFAULTRANGE=7 comes after SPELL=1.
  EXPECT_EQ(one.Range, 5);
  EXPECT_EQ(one.Skill, kCastSpell) << "the skill named CAST SPELL until DEFAULTSKILL=";
  EXPECT_EQ(one.Mana, 0);
  // An item no definition has leaves its entry free for the next line.
  EXPECT_EQ(one.HasSpawnItem, -1);
  EXPECT_EQ(one.SpawnItem[0], kFireRune);
  EXPECT_EQ(one.SpawnItemQty[0], 1);
  EXPECT_EQ(one.SpawnItem[1], kWaterRune);
  EXPECT_EQ(one.SpawnItemQty[1], 4);
  EXPECT_EQ(one.SpawnItem[2], 0);

  const SpellDef& two = SpellDefs.at(2);
  EXPECT_EQ(two.Description.Trimmed(), "Keys match in any case");
  // "TARGET=SELF " failed on its trailing blank and "DAMAGETYPE=ACID" matched no word, so both
  // keep their opening values.
  EXPECT_EQ(two.Target, SpellTargetNone);
  EXPECT_EQ(two.DamageType, 0);
  EXPECT_EQ(two.ManaCost, 2) << "halves go to the even number";
  EXPECT_EQ(two.Warp, -1);
  EXPECT_EQ(two.Perk, -1);
  // DEFAULTRUNEUSE=2 came before SPELL=2, so all five entries take 2.
  EXPECT_EQ(two.RuneUse[5], 2);
  EXPECT_EQ(two.Range, 7);
  EXPECT_EQ(two.Skill, kWhiteMagic);
  EXPECT_EQ(two.HasGolem, -1);
  EXPECT_EQ(two.GolemItem[0], kWaterRune);
  EXPECT_EQ(two.GolemMonster[0], -1) << "a monster no definition has is stored as the look-up's -1";
  EXPECT_EQ(two.GolemSkill[0], 9);
  EXPECT_EQ(two.GolemItem[1], kFireRune);
  EXPECT_EQ(two.GolemMonster[1], 4);
  EXPECT_EQ(two.GolemSkill[1], 1);
  EXPECT_EQ(two.HasSpawnItem, 0);
  EXPECT_EQ(two.SpawnItemQty[1], 6) << "the quantity line writes the entry the previous block filled";
  EXPECT_EQ(one.SpawnItemQty[1], 4);

  const SpellDef& three = SpellDefs.at(3);
  EXPECT_EQ(three.Name.Trimmed(), "Renamed");
  EXPECT_EQ(three.Mana, 5) << "the lines above the first SPELL= wrote the last spell";
  // The second SPELL=3 reopened nothing, and SKILL= then set the skill explicitly.
  EXPECT_EQ(three.Skill, kCastSpell);
  // Spell 3 opened while DEFAULTWANDUSE was still 2.
  EXPECT_EQ(three.WandUse, 2);
}

// With no SPELL= line the table ends at 0. A read that defines spell 0 fills that entry like any
// other.
TEST_F(MagicIniTest, AFileWithoutSpellsHasOnlyTheEmptyEntryZero) {
  EXPECT_EQ(Read("; nothing yet\nDEFAULTRANGE=3\n"), std::vector<std::string>{"Spell Count=0"});
  ASSERT_EQ(SpellDefs.Upper(), 0);
  EXPECT_EQ(SpellDefs.at(0).Defined, 0);
  Read("SPELL=0\nNAME=Zero\n");
  EXPECT_EQ(SpellDefs.at(0).Name.Trimmed(), "Zero") << "spell 0 exists when the file defines it";
}

TEST_F(MagicIniTest, AReadThatStopsLogsItsLineAndKeepsTheRunningSpells) {
  Read("SPELL=1\nNAME=Kept\n");
  // Every row must leave the table from the first read: Upper 1, with spell 1 named Kept. SPELL=x
  // fails in the first pass, so it logs no "Spell Count=" line.
  const struct {
    const char* what;
    std::string text;  // empty: no file at all
    std::vector<std::string> log;
  } cases[] = {
      {"a number past the last SPELL=",
       "SPELL=10\nSPELL=12\nNAME=Lost\nSPELL=11\n",
       {"Spell Count=11", "WARNING_modMagic_Init : invalid Spell number : SPELL=12",
        "Error_modMagic_Init : Subscript out of range : s1=NAME=Lost"}},
      {"a rune digit past 5", "SPELL=1\nRUNE6=Fire Rune\n",
       {"Spell Count=1", "Error_modMagic_Init : Subscript out of range : s1=RUNE6=Fire Rune"}},
      {"an animation without its digit", "SPELL=1\nANIMATION=Heal\n",
       {"Spell Count=1", "Error_modMagic_Init : Type mismatch : s1=ANIMATION=Heal"}},
      {"an empty cost", "SPELL=1\nMANACOST=\n", {"Spell Count=1", "Error_modMagic_Init : Type mismatch : s1=MANACOST="}},
      {"a cost past 16 bits", "SPELL=1\nMANACOST=40000\n",
       {"Spell Count=1", "Error_modMagic_Init : Overflow : s1=MANACOST=40000"}},
      {"a spell number that is no number", "SPELL=1\nSPELL=x\n", {"Error_modMagic_Init : Type mismatch : s1=SPELL=x"}},
      {"no file", "", {"Error_modMagic_Init : File not found : s1="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty text stands for a missing file, and the stored line is then empty.
    if (c.text.empty()) {
      std::filesystem::remove(folder.File("magic.ini"));
      world.Clear();
      EXPECT_FALSE(modMagic_Init());
      EXPECT_EQ(world.LogLines(), c.log);
    } else {
      EXPECT_EQ(Read(c.text, false), c.log);
    }
    ASSERT_EQ(SpellDefs.Upper(), 1);
    EXPECT_EQ(SpellDefs.at(1).Name.Trimmed(), "Kept");
  }
}

// Reads the demo content in dependency order: skills, animations and items first, because the
// spell lines look names up in them.
TEST_F(MagicIniTest, TheDemoWorldsSpellsReadWithoutAWord) {
  namespace fs = std::filesystem;
  for (const char* name : {"skill.ini", "animation.ini", "item.ini", "magic.ini"})
    fs::copy_file(fs::path(TM_SOURCE_DIR) / "content" / name, folder.File(name), fs::copy_options::overwrite_existing);
  ASSERT_TRUE(modPlayer_Init_Skills());
  ASSERT_TRUE(modAnimation_Init());
  ASSERT_TRUE(modItem_Init(0));
  world.Clear();
  ASSERT_TRUE(modMagic_Init());
  // A clean read logs only the count, with no warnings.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Spell Count=11"});
  for (int s = 1; s <= 11; ++s) {
    const SpellDef& d = SpellDefs.at(s);
    EXPECT_EQ(d.Defined, -1) << s;
    EXPECT_GT(d.Skill, 0) << s;
    // Runes 1 to 4 of every demo spell name items of the rune class.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(ItemDefs.at(d.Rune[r]).Class, ItemClassRune) << s << " rune " << r;
  }
}

}  // namespace
