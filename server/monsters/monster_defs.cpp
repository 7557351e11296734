/*
 * Holds the global monster definition table, the land and water spawn-category lists with their
 * counts, and the keypad direction tables. It also provides the helpers the monster.ini reader
 * calls while it loads. `modMonster_Reset_Load_Globals` clears the lists and refills the tables
 * before a load. Each section then takes `modMonster_Section_Defaults`, `modMonster_Add_Spell` for
 * its spell lines and `modMonster_Register_Catagory` for its category. Readers outside the table's
 * bounds get a shared inactive blank through `MonsterDefOrBlank`.
 */
#include "monsters/monster_defs.h"

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/stub_trace.h"

CheckedTable<MonsterDef> MonsterDefs(0);
SpawnCategoryTable SpawnCategoryMonsters;
BoundedArray<SpawnCategoryCount, 0, kSpawnCategoryLast> SpawnCategoryCounts;
DirectionTable DirectionTables;
std::int16_t TraderDefNo = 0;
std::int16_t MuleDefNo = 0;
std::int16_t DefaultDeadItem = 0;
std::array<std::int16_t, 3> MinorPotionIds{};
std::int16_t MonsterSkipRange = 8;

const MonsterDef& MonsterDefOrBlank(int n) {
  // A single default-constructed definition (Active 0, Type 0) is shared by every out-of-range
  // look-up.
  static const MonsterDef blank;
  if (n < MonsterDefs.Lower() || n > MonsterDefs.Upper()) return blank;
  return MonsterDefs.at(n);
}

bool MonsterDef_Active(int n) { return MonsterDefOrBlank(n).Active != 0; }

// Only the fields listed here are reset. Anything else, such as Life, keeps whatever the entry
// held before.
void modMonster_Section_Defaults(MonsterDef& d, std::int16_t fearFactor, float magicPower, std::int16_t speed) {
  d.Active = -1;
  d.SightRange = 4;
  d.FearFactor = fearFactor;
  d.MagicPower = magicPower;
  d.TradeBuyValue = 1.0f;
  d.TradeSellValue = 1.0f;
  d.TradeGroup[0] = 0;
  d.Mana = 50;
  d.RoamChance = 10;
  d.Speed = speed;
  d.SleepHour = 18;
  d.WakeHour = 6;
  for (int i = 0; i <= 9; ++i) {
    d.TreasureQty[i] = 1;
    d.QuestGiveQty[i] = 1;
    d.QuestTakeQty[i] = 1;
    d.QuestGiveData1[i] = d.QuestGiveData2[i] = d.QuestGiveData3[i] = d.QuestGiveData4[i] = 0;
    d.TreasureData1[i] = d.TreasureData2[i] = d.TreasureData3[i] = d.TreasureData4[i] = 0;
    d.TreasureText[i].clear();
  }
}

void modMonster_Add_Spell(MonsterDef& d, SpellRoll& spell, std::int16_t chance, std::int16_t& spellTotal) {
  // `Add16` runs before anything is stored. If it throws, for example on 32000+1000, the spell and
  // spellTotal are left as they were. Lines of chance 30 then 20 get 0..30 and 30..50.
  const std::int16_t high = Add16(spellTotal, chance);
  spell.Chance = chance;
  spell.RollLow = spellTotal;
  spell.RollHigh = high;
  spellTotal = high;
  d.HasSpells = -1;
}

std::size_t SpawnCategoryTable::Offset(int kind, int catagory, int slot) {
  if (kind < 0 || kind > 1 || catagory < 0 || catagory > kSpawnCategoryLast || slot < 0 ||
      slot > kSpawnCategorySlotLast) {
    RaiseError(ErrorKind::SubscriptOutOfRange);
  }
  // The index is row-major over kind, category and slot. For kind 1, category 7, slot 2:
  // (1*201+7)*101+2 = 21010. Any index out of range raises SubscriptOutOfRange instead.
  return (static_cast<std::size_t>(kind) * (kSpawnCategoryLast + 1) + static_cast<std::size_t>(catagory)) *
             (kSpawnCategorySlotLast + 1) +
         static_cast<std::size_t>(slot);
}

std::int16_t& SpawnCategoryTable::at(int kind, int catagory, int slot) {
  return slots_[Offset(kind, catagory, slot)];
}

std::int16_t SpawnCategoryTable::at(int kind, int catagory, int slot) const {
  return slots_[Offset(kind, catagory, slot)];
}

namespace {

void Register_One(std::int16_t n, int kind, int catagory) {
  SpawnCategoryCount& count = SpawnCategoryCounts.at(catagory);
  std::int16_t& used = kind == 1 ? count.WaterCount : count.LandCount;
  // A list is full once `used` reaches 101, which means slots 0..100 are taken. Nothing rejects
  // duplicates, so the same number can fill several slots.
  if (used > kSpawnCategorySlotLast) return;
  SpawnCategoryMonsters.at(kind, catagory, used) = n;
  ++used;
}

}  // namespace

void modMonster_Register_Catagory(std::int16_t n, std::int16_t catagory) {
  const int kind = MonsterDefs.at(n).WaterMove != 0 ? 1 : 0;
  if (catagory == -1) {
    // -1 registers the number in every category from 0 to 200, including category 0.
    for (int c = 0; c <= kSpawnCategoryLast; ++c) Register_One(n, kind, c);
    return;
  }
  Register_One(n, kind, catagory);
}

void modMonster_Reset_Load_Globals() {
  TraderDefNo = 0;
  MonsterSkipRange = 8;
  // The 17 entries repeat the eight-direction cycle, so any start in 0..8 can step forward eight
  // times without wrapping the index.
  DirectionTables.Ring = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
  DirectionTables.Opposite = {0, 9, 8, 7, 6, 0, 4, 3, 2, 1};
  SpawnCategoryMonsters.Clear();
  // MuleDefNo and DefaultDeadItem are left alone here, so they carry over from the previous load.
  for (SpawnCategoryCount& c : SpawnCategoryCounts) c = {};
}

// Stand-in until the monster item actions and definition look-ups issue: monsterdef.dat is not written; the definitions stay in memory only.
void modMonsterDef_Save() { Stub_Trace("modMonsterDef_Save"); }

bool modMonster_Name_OK(const std::string& name) {
  // If anything inside throws, `Guard` returns false, which reports the name as taken. Blanks are
  // trimmed only at the ends, so a doubled inner space still tells names apart.
  return Guard("modMonster_Name_OK", false, [&] {
    const std::string wanted = UCaseAscii(TrimBlanks(name));
    for (int n = MonsterDefs.Lower(); n <= MonsterDefs.Upper(); ++n) {
      const MonsterDef& def = MonsterDefs.at(n);
      if (def.Active != 0 && UCaseAscii(def.Name.Trimmed()) == wanted) return false;
    }
    return true;
  });
}
