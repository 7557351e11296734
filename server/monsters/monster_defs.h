// Monster definitions: one kind of monster, NPC, guard or trader as
// monster.ini describes it, indexed by its monster number (the number on its
// "MONSTER=" line). Live monsters name theirs by that number. Only the
// monster.ini reader and the rating step write a definition.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

// MonsterDef.Type
constexpr std::int32_t MonsterTypeMonster = 0;
constexpr std::int32_t MonsterTypeNormal = 1;
constexpr std::int32_t MonsterTypeGuard = 2;
constexpr std::int32_t MonsterTypeTrader = 3;

// One monster spell: its percent chance as written, and the share of the
// spell roll it takes (spell lines of a section take consecutive shares in
// the order they were written).
struct SpellRoll {
  std::int16_t Chance = 0;
  std::int16_t RollLow = 0;
  std::int16_t RollHigh = 0;

  bool operator==(const SpellRoll&) const = default;
};

// The numbered lists of a definition (treasure, quests, friends, trade,
// exports) have ten entries, 0 to 9.
template <class T>
using MonsterList = BoundedArray<T, 0, 9>;

// Flags hold -1 when their word stands in the section and 0 otherwise. Item
// fields hold item ids, sound fields animation numbers.
struct MonsterDef {
  std::int16_t Active = 0;  // -1 once a section with this number was read
  std::int16_t Reserved = 0;
  std::int32_t Type = 0;  // MonsterType...
  FixedText Name{20};
  std::int16_t Catagory = 0;  // random-spawn category 1..200, -1 for every one
  std::int16_t Level = 0;
  std::int16_t Image = 0;
  std::int16_t ImageType = 0;
  std::int16_t DeadItem = 0;  // the corpse; 0 leaves DefaultDeadItem
  std::int16_t Life = 0;
  std::int16_t Stamina = 0;
  std::int16_t Mana = 0;
  std::int16_t AttackRating = 0;
  std::int16_t AttackRating2 = 0;
  std::int16_t DefenseRating = 0;
  std::int16_t CastSpellRating = 0;
  std::int16_t MagicRating = 0;
  BoundedArray<std::int16_t, 0, 50> Skills;  // by skill number
  std::array<std::int16_t, 2> Reserved2{};
  std::int16_t Weapon = 0;
  std::int16_t Shield = 0;
  std::int16_t RangeWeapon = 0;
  std::int16_t HeadArmor = 0;
  std::int16_t ChestArmor = 0;
  std::int16_t LegArmor = 0;
  MonsterList<std::int16_t> TreasureItem;  // an item, or a treasure group when TreasureIsGroup is 1
  MonsterList<std::int16_t> TreasureIsGroup;
  MonsterList<std::int16_t> TreasureQty;
  MonsterList<std::string> TreasureText;
  MonsterList<float> TreasureChance;
  MonsterList<std::int16_t> TreasureData1;
  MonsterList<std::int16_t> TreasureData2;
  MonsterList<std::int16_t> TreasureData3;
  MonsterList<std::int16_t> TreasureData4;
  MonsterList<std::int16_t> TreasureTotalUses;
  std::int16_t AttackSound = 0;
  std::int16_t DefendSound = 0;
  std::int16_t DeathSound = 0;
  std::int16_t VictorySound = 0;
  std::int16_t IdleSound = 0;
  std::int16_t OnSpotSound = 0;
  std::int16_t SightRange = 0;
  std::int16_t StandStill = 0;
  std::int16_t Hides = 0;
  std::int16_t Reserved3 = 0;
  std::int16_t Roam = 0;
  std::int16_t RoamChance = 0;
  std::int16_t FearFactor = 0;
  std::int16_t ScanALot = 0;
  std::int16_t Reserved4 = 0;
  SpellRoll CastHeal;
  std::array<std::int16_t, 4> Reserved5{};
  SpellRoll CastHarm;
  SpellRoll CastBlackHole;
  SpellRoll CastLightning;
  SpellRoll CastNova;
  SpellRoll CastIce;
  SpellRoll CastHero;
  std::int16_t HelpFriends = 0;
  MonsterList<std::int16_t> Friend;  // monster numbers
  std::array<std::int16_t, 10> Reserved6{};
  MonsterList<std::int16_t> EnemyCatagory;  // -1 = every category
  std::int16_t MoveFast = 0;
  std::int16_t Reserved7 = 0;
  std::int16_t IgnorePlayers = 0;
  std::int16_t Sneak = 0;
  std::int16_t EatGrass = 0;
  std::int16_t EatMeat = 0;
  std::int16_t HasSpells = 0;  // -1 once any spell line was read
  float MagicPower = 0;
  std::int32_t TotalExp = 0;
  std::int32_t Difficulty = 0;
  std::int16_t NotAttackable = 0;
  std::string TalkGreeting;
  std::int16_t GreetingAnimation = 0;
  std::string TalkIdle;
  MonsterList<std::int16_t> QuestTakeItem;
  MonsterList<std::int32_t> QuestTakeQty;
  MonsterList<std::string> QuestTalk;
  MonsterList<std::int16_t> QuestGiveItem;
  MonsterList<std::string> QuestGiveWriting;
  MonsterList<std::int32_t> QuestGiveQty;
  MonsterList<std::int16_t> QuestGiveData1;
  MonsterList<std::int16_t> QuestGiveData2;
  MonsterList<std::int16_t> QuestGiveData3;
  MonsterList<std::int16_t> QuestGiveData4;
  MonsterList<std::int16_t> QuestGiveTotalUses;
  MonsterList<std::int32_t> QuestGiveXP;
  MonsterList<std::int32_t> QuestGiveInn;
  MonsterList<std::int32_t> QuestGiveDays;
  MonsterList<std::int32_t> QuestCleanInn;
  MonsterList<std::int16_t> QuestGiveKarma;
  float TradeBuyValue = 0;
  float TradeSellValue = 0;
  MonsterList<std::int16_t> TradeGroup;  // -1 = every group
  MonsterList<std::int16_t> TradeGroupSellMax;
  std::string TradeTalkSuccess;
  std::string TradeTalkFarewell;
  std::int16_t TradeAlwaysStock = 0;
  std::int16_t AttackMonsters = 0;
  std::int16_t AttackHeight = 0;  // 1 low, 0 middle, 2 high
  std::int16_t LogHistory = 0;
  std::int16_t NotTamable = 0;
  std::int16_t Unique = 0;
  std::int16_t WaterMove = 0;  // lives in surface water only
  std::int16_t WeaponDamageType = 0;
  std::int16_t CutAL = 0;
  std::int16_t BashAL = 0;
  std::int16_t ThrustAL = 0;
  std::int16_t FireAL = 0;
  std::int16_t ColdAL = 0;
  std::int16_t ElectricAL = 0;
  std::int16_t MagicAL = 0;
  std::int16_t StealthVision = 0;
  std::int16_t ItemDamageImmune = 0;  // items it stands on do not hurt it
  std::int16_t Clone = 0;             // wears a character's looks, so it is shown as a player
  std::int16_t SpawnItem = 0;
  std::int16_t SpawnItemTimeout = 0;
  std::int16_t SpawnItemChance = 0;
  std::int16_t GrowthMonster = 0;
  std::int16_t GrowthMonster2 = 0;
  std::int32_t GrowthMonsterTimeout = 0;
  std::int16_t GrowthMonsterChance = 0;
  std::int16_t Speed = 0;
  std::int16_t NeedWarmth = 0;
  std::int16_t NoHands = 0;
  std::int16_t ChaseItem = 0;
  std::int16_t ChaseRange = 0;
  MonsterList<std::int16_t> FriendCatagory;  // -1 = every category
  std::int16_t WarpMove = 0;
  std::int16_t KeepDistance = 0;
  std::int16_t RobPlayer = 0;
  std::int16_t DamageFragments = 0;
  std::int16_t Mule = 0;
  std::int16_t TradeAllItems = 0;
  std::int16_t UnlimitedGold = 0;
  float FastProcess = 0;  // seconds between event-driven turns, 0 for none
  std::int16_t AirMove = 0;  // flies: never climbs, swims or is blocked by items
  std::int16_t Sim = 0;
  std::int16_t ReproduceMonster = 0;
  std::int16_t ReproduceTime = 0;
  std::int32_t DeathAge = 0;
  std::int16_t Mate = 0;
  std::int16_t SleepHour = 0;
  std::int16_t WakeHour = 0;
  std::int16_t Undead = 0;
  BoundedArray<std::int16_t, 1, 10> Terrain;
  MonsterList<std::int16_t> ExportItem;
  MonsterList<std::int32_t> ExportQty;
  MonsterList<std::int32_t> ExportPrice;
  MonsterList<std::int32_t> ExportDegradePrice;
  MonsterList<std::int16_t> ExportTimeout;
  std::int16_t AutoTame = 0;
  std::int16_t Dig = 0;  // tunnels through undug rock
  std::int16_t GuildBuyable = 0;
  std::int16_t Team = 0;

  bool operator==(const MonsterDef&) const = default;
};

// Indexes 0..N, N the number of the last "MONSTER=" line; index 0 is never a
// real definition.
extern CheckedTable<MonsterDef> MonsterDefs;

// The definition of monster number n, or an inactive blank one when n is out
// of the table (a live monster outlives a reload that dropped its number).
const MonsterDef& MonsterDefOrBlank(int n);
// True when n is in the table and its definition active.
bool MonsterDef_Active(int n);

// What every "MONSTER=" line stores before its section's keys are read; the
// three defaults are the file's DEFAULTFEARFACTOR=, DEFAULTMAGICPOWER= and
// DEFAULTSPEED= values at that line.
void modMonster_Section_Defaults(MonsterDef& d, std::int16_t fearFactor, float magicPower, std::int16_t speed);
// A spell line of a section with its percent chance: the spell takes the next
// share of the spell roll after spellTotal (the chances of the section's
// spell lines so far), which grows by the chance.
void modMonster_Add_Spell(MonsterDef& d, SpellRoll& spell, std::int16_t chance, std::int16_t& spellTotal);

// Which monsters random spawning may pick, per kind (0 land, 1 water),
// category 0..200 and slot 0..100; 0 is a free slot and a category's used
// slots come first.
constexpr int kSpawnCategoryLast = 200;
constexpr int kSpawnCategorySlotLast = 100;
class SpawnCategoryTable {
 public:
  std::int16_t& at(int kind, int catagory, int slot);
  std::int16_t at(int kind, int catagory, int slot) const;
  void Clear() { slots_.fill(0); }

 private:
  static std::size_t Offset(int kind, int catagory, int slot);
  std::array<std::int16_t, 2 * (kSpawnCategoryLast + 1) * (kSpawnCategorySlotLast + 1)> slots_{};
};
extern SpawnCategoryTable SpawnCategoryMonsters;

struct SpawnCategoryCount {
  std::int16_t LandCount = 0;
  std::int16_t WaterCount = 0;
};
extern BoundedArray<SpawnCategoryCount, 0, kSpawnCategoryLast> SpawnCategoryCounts;

// Lists monster n under catagory (1..200, or -1 for all of 0..200) in the
// land or water list as the definition's WaterMove stands now. A full list
// does not take it.
void modMonster_Register_Catagory(std::int16_t n, std::int16_t catagory);

// Keypad directions: a ring that turns one neighbour per entry, and each
// direction's opposite (0 and 5 have none).
struct DirectionTable {
  std::array<std::uint8_t, 17> Ring{};
  std::array<std::uint8_t, 10> Opposite{};
};
extern DirectionTable DirectionTables;

// Set by the monster.ini reader for the rest of the server.
extern std::int16_t TraderDefNo;      // the definition named TRADER: traders players buy; 0 none
extern std::int16_t MuleDefNo;        // the last MULE definition; kept across loads
extern std::int16_t DefaultDeadItem;  // corpse of definitions without one; kept across loads
extern std::array<std::int16_t, 3> MinorPotionIds;  // minor life, stamina and mana potions
extern std::int16_t MonsterSkipRange;               // monsters this near a player act

// What every load starts from: no trader definition, the skip range at 8,
// the direction tables filled, the spawn-category lists empty.
void modMonster_Reset_Load_Globals();

// Reads monster.ini; the running definitions and spawn-category lists are
// replaced only when the whole file was read. The first load that succeeds
// runs the start-up spawn pass. False (with its error line) when the read failed.
bool modMonster_Init(std::int16_t reload);
// Writes monsterdef.dat, the client's summary of every definition: the
// highest monster number, then one 131-byte record for each number from 0 on
// (all zero where no definition stands). The file is replaced whole.
void modMonsterDef_Save();
// False when an active monster definition bears the name (trimmed, any case).
bool modMonster_Name_OK(const std::string& name);
// The lowest number of an active definition with that name (trimmed, any
// case; nothing else, not a number in text form); -1 when none has it. Any
// answer below 1 means no match.
std::int16_t modMonster_MonsterID(const std::string& name);
