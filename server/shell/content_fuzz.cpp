// Reads one content file of arbitrary text over the demo world's running
// content: the first input byte picks the file (skill.ini, animation.ini,
// item.ini, waterside.ini, underside.ini or monster.ini), the rest is its text. Whatever
// the text, the reader either succeeds or logs its error, and a read that
// failed changes nothing live: not the running tables, not the settings they
// set, not the files written for the client.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_texts.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/treasure.h"
#include "players/skills/skill_defs.h"
#include "shell/core_hooks.h"
#include "shell/fuzz_test_support.h"
#include "world/terrain/waterside_data.h"

namespace {

template <class T>
bool SameTable(const CheckedTable<T>& a, const CheckedTable<T>& b) {
  return a.Lower() == b.Lower() && a.Upper() == b.Upper() && std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool SameCategories(const SpawnCategoryTable& a, const SpawnCategoryTable& b) {
  for (int kind = 0; kind <= 1; ++kind) {
    for (int c = 0; c <= kSpawnCategoryLast; ++c) {
      for (int slot = 0; slot <= kSpawnCategorySlotLast; ++slot) {
        if (a.at(kind, c, slot) != b.at(kind, c, slot)) return false;
      }
    }
  }
  return true;
}

using CategoryCounts = BoundedArray<SpawnCategoryCount, 0, kSpawnCategoryLast>;
bool SameCounts(const CategoryCounts& a, const CategoryCounts& b) {
  for (int c = 0; c <= kSpawnCategoryLast; ++c) {
    if (a.at(c).LandCount != b.at(c).LandCount || a.at(c).WaterCount != b.at(c).WaterCount) return false;
  }
  return true;
}

std::vector<std::int16_t*> WellKnownSkills() {
  return {&SkillUnarmedAttack, &SkillMeleeDefense, &SkillEvasion, &SkillMissleDefense, &SkillDagger, &SkillSword,
          &SkillAxe, &SkillMace, &SkillFlail, &SkillStaff, &SkillScan, &SkillStealth, &SkillSwim, &SkillRun,
          &SkillClimb, &SkillBow, &SkillCrossbow, &SkillSpear, &SkillThrowing, &SkillBlackMagic, &SkillWhiteMagic,
          &SkillRedMagic, &SkillBlueMagic, &SkillMagicDefense, &SkillLocksmith, &SkillShield, &SkillAssess,
          &SkillDeception, &SkillManaConversion, &SkillTame, &SkillTrap, &SkillScythe, &SkillReadAncient,
          &SkillSports, &SkillTrajectory};
}

// Everything the content readers make live.
struct Live {
  SkillDefTable skills;
  std::vector<std::int16_t> knownSkills;
  std::vector<AnimationRecord> animations;
  std::int16_t explodeAnimation = 0;
  std::int16_t explodeDebris = 0;
  CheckedTable<ItemDef> itemDefs{0};
  CheckedTable<TerrainItemList> terrainLists{1};
  CheckedTable<std::int16_t> terrainWeights{1};
  CheckedTable<ItemTextRecord> writings{0};
  ItemDefLists lists;
  TilePatternTable waterside{};
  TilePatternTable underside{};
  CheckedTable<MonsterDef> monsterDefs{0};
  SpawnCategoryTable categoryMonsters;
  CategoryCounts categoryCounts;
  std::int16_t traderDefNo = 0, muleDefNo = 0, defaultDeadItem = 0, skipRange = 0;
  std::array<std::int16_t, 3> minorPotions{};
  DirectionTable directions;

  static Live Now() {
    Live l;
    l.skills = SkillDefs;
    for (const std::int16_t* n : WellKnownSkills()) l.knownSkills.push_back(*n);
    l.animations = Animations;
    l.explodeAnimation = Settings.EXPLODEANIMATION;
    l.explodeDebris = Settings.EXPLODEDEBRIS;
    l.itemDefs = ItemDefs;
    l.terrainLists = TerrainItemLists;
    l.terrainWeights = TerrainItemWeights;
    l.writings = ItemDefTexts;
    l.lists = ItemLists;
    l.waterside = WatersideTiles;
    l.underside = UndersideTiles;
    l.monsterDefs = MonsterDefs;
    l.categoryMonsters = SpawnCategoryMonsters;
    l.categoryCounts = SpawnCategoryCounts;
    l.traderDefNo = TraderDefNo;
    l.muleDefNo = MuleDefNo;
    l.defaultDeadItem = DefaultDeadItem;
    l.skipRange = MonsterSkipRange;
    l.minorPotions = MinorPotionIds;
    l.directions = DirectionTables;
    return l;
  }

  void MakeRunning() const {
    SkillDefs = skills;
    const std::vector<std::int16_t*> known = WellKnownSkills();
    for (std::size_t i = 0; i < known.size(); ++i) *known[i] = knownSkills[i];
    Animations = animations;
    Settings.EXPLODEANIMATION = explodeAnimation;
    Settings.EXPLODEDEBRIS = explodeDebris;
    ItemDefs = itemDefs;
    TerrainItemLists = terrainLists;
    TerrainItemWeights = terrainWeights;
    ItemDefTexts = writings;
    ItemLists = lists;
    WatersideTiles = waterside;
    UndersideTiles = underside;
    MonsterDefs = monsterDefs;
    SpawnCategoryMonsters = categoryMonsters;
    SpawnCategoryCounts = categoryCounts;
    TraderDefNo = traderDefNo;
    MuleDefNo = muleDefNo;
    DefaultDeadItem = defaultDeadItem;
    MonsterSkipRange = skipRange;
    MinorPotionIds = minorPotions;
    DirectionTables = directions;
  }

  // The name of the first part that differs from other, empty when none does.
  std::string Differs(const Live& o) const {
    if (!(skills == o.skills) || knownSkills != o.knownSkills) return "the skills";
    if (animations != o.animations || explodeAnimation != o.explodeAnimation) return "the animations";
    if (!SameTable(itemDefs, o.itemDefs) || !SameTable(terrainLists, o.terrainLists) ||
        !SameTable(terrainWeights, o.terrainWeights) || !SameTable(writings, o.writings) || !(lists == o.lists) ||
        explodeDebris != o.explodeDebris)
      return "the item definitions";
    if (waterside != o.waterside || underside != o.underside) return "the tile tables";
    if (!SameTable(monsterDefs, o.monsterDefs) || !SameCategories(categoryMonsters, o.categoryMonsters) ||
        !SameCounts(categoryCounts, o.categoryCounts) || traderDefNo != o.traderDefNo || muleDefNo != o.muleDefNo ||
        defaultDeadItem != o.defaultDeadItem || skipRange != o.skipRange || minorPotions != o.minorPotions ||
        directions.Ring != o.directions.Ring || directions.Opposite != o.directions.Opposite)
      return "the monster definitions";
    return "";
  }
};

// One content file and its read, true when the read succeeded.
struct Reader {
  const char* file;
  std::function<bool()> read;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"skill.ini", [] { return modPlayer_Init_Skills(); }},
      {"animation.ini", [] { return modAnimation_Init(); }},
      {"item.ini", [] { return modItem_Init(-1); }},
      {"waterside.ini",
       [] {
         Init_Waterside_Data();
         return !fuzz::Logged("Error: Init_Waterside_Data");
       }},
      {"underside.ini",
       [] {
         Init_Waterside_Data();
         return !fuzz::Logged("Error: Init_Waterside_Data");
       }},
      {"monster.ini", [] { return modMonster_Init(-1); }},
  };
  return readers;
}

std::string g_folder;
fuzz::Files g_demo;  // the data folder as the demo content leaves it
Live g_live;         // what the demo content makes live

bool Init() {
  g_folder = fuzz::UseTempFolder("content_fuzz");
  Install_Core_Hooks();
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  std::map<std::string, std::vector<std::uint8_t>> seeds;
  for (std::size_t i = 0; i < Readers().size(); ++i) {
    const char* name = Readers()[i].file;
    const std::vector<std::uint8_t> text = fuzz::DemoContent(name);
    fuzz::WriteFile(platform::DataPath(name), text);
    std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(i)};
    seed.insert(seed.end(), text.begin(), text.end());
    seeds[name] = seed;
  }
  fuzz::WriteSeedsIfAsked(seeds);
  // The start-up spawn pass needs a world; only the reader is fuzzed here.
  MonsterTickState.FirstLoad = -1;
  // The demo monsters name treasure groups, read between the items and the monsters as at start-up.
  fuzz::WriteFile(platform::DataPath("treasure.ini"), fuzz::DemoContent("treasure.ini"));
  if (!modPlayer_Init_Skills() || !modAnimation_Init() || !modItem_Init(0) || !modTreasure_Init() ||
      !modMonster_Init(0)) {
    fuzz::Fail("demo content unreadable");
  }
  Init_Waterside_Data();
  fuzz::Check(!fuzz::Logged("Error"), "demo content unreadable: " + txtMessage_Text());
  g_demo = fuzz::ReadFolder(g_folder);
  g_live = Live::Now();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  // The waterside readers are judged by their error line: one left in the
  // log box by an earlier input must not count against this one.
  txtMessage_Clear();
  const Reader& reader = Readers()[data[0] % Readers().size()];
  fuzz::Files files = g_demo;
  files[reader.file] = std::vector<std::uint8_t>(data + 1, data + size);
  fuzz::LayDown(g_folder, files);
  g_live.MakeRunning();

  if (!reader.read()) {
    const std::string differs = Live::Now().Differs(g_live);
    fuzz::Check(differs.empty(), std::string("a failed read of ").append(reader.file).append(" changed ") + differs);
    files = fuzz::ReadFolder(g_folder);
    files.erase(reader.file);
    fuzz::Files demo = g_demo;
    demo.erase(reader.file);
    fuzz::Check(files == demo, std::string("a failed read of ").append(reader.file).append(" wrote a file"));
  }
  return 0;
}
