// The item definitions: one ItemDef per "ITEM=" section of item.ini, indexed
// by its number from 0 to the number of the file's last section. Everything
// the items of one kind share lives here; an ItemRecord carries only the
// number and what is its own. Flags are 16-bit, -1 set and 0 not.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

// Item classes (ItemDef.Class). The words of item.ini map to these in
// items/defs/item_codes.h; the numbers are the client's and do not follow
// the order of the words.
inline constexpr std::int16_t ItemClassPlant = 1;
inline constexpr std::int16_t ItemClassEarth = 2;
inline constexpr std::int16_t ItemClassWall = 3;
inline constexpr std::int16_t ItemClassWeapon = 4;
inline constexpr std::int16_t ItemClassArmor = 5;
inline constexpr std::int16_t ItemClassFood = 6;
inline constexpr std::int16_t ItemClassFire = 7;
inline constexpr std::int16_t ItemClassNormal = 8;
inline constexpr std::int16_t ItemClassMoney = 9;
inline constexpr std::int16_t ItemClassVendor = 10;
inline constexpr std::int16_t ItemClassWand = 11;
inline constexpr std::int16_t ItemClassShield = 12;
inline constexpr std::int16_t ItemClassCaveUp = 13;
inline constexpr std::int16_t ItemClassCaveDown = 14;
inline constexpr std::int16_t ItemClassOre = 15;
inline constexpr std::int16_t ItemClassAmmo = 16;
inline constexpr std::int16_t ItemClassJewelryNeck = 17;
inline constexpr std::int16_t ItemClassJewelryWrist = 18;
inline constexpr std::int16_t ItemClassJewelryFinger = 19;
inline constexpr std::int16_t ItemClassSlot = 20;
inline constexpr std::int16_t ItemClassRune = 21;
inline constexpr std::int16_t ItemClassRaft = 22;
inline constexpr std::int16_t ItemClassBridge = 23;
inline constexpr std::int16_t ItemClassTrap = 24;
inline constexpr std::int16_t ItemClassContainer = 25;
inline constexpr std::int16_t ItemClassFish = 26;
inline constexpr std::int16_t ItemClassClotheChest = 27;
inline constexpr std::int16_t ItemClassBall = 28;
inline constexpr std::int16_t ItemClassGoal = 29;

// The fields in the order and widths of their 440-byte image in itemdef.dat
// (items/defs/item_def_image.h); offsets in the comments.
struct ItemDef {
  std::int16_t Defined = 0;  // 0: -1 when a section defined this number
  FixedText Name{30};        // 2: all zero bytes until a NAME= line is read
  std::array<std::int16_t, 10> Animation{};  // 32
  std::int16_t Class = 0;                    // 52
  std::int32_t Value = 0;                    // 54
  std::int16_t Size = 0;                     // 58
  std::int16_t Burden = 0;                   // 60
  std::int16_t NotMovable = 0;               // 62
  std::int16_t DefaultQuality = 0;           // 64: no key sets it
  std::uint8_t FireCatch = 0;                // 66
  std::uint8_t AmmoUse = 0;                  // 67
  std::int16_t ProjectileAnimation = 0;      // 68
  std::int16_t DegradeItem = 0;              // 70
  std::int16_t DegradeDelta = 0;             // 72
  std::int16_t GrowthItem = 0;               // 74
  std::int16_t GrowthDelta = 0;              // 76
  std::int16_t GrowthWater = 0;              // 78
  std::int16_t WeaponMinRange = 0;           // 80
  std::int16_t WeaponMaxRange = 0;           // 82
  std::int16_t MissleWeapon = 0;             // 84
  std::int16_t CombatSkill = 0;              // 86
  std::int16_t DamageLow = 0;                // 88
  std::int16_t DamageHigh = 0;               // 90
  float AttackSpeed = 0;                     // 92
  std::int16_t ArmorSpot = 0;                // 96
  std::int16_t ArmorLevel = 0;               // 98
  std::int16_t Reserved1 = 0;                // 100
  std::int16_t Food = 0;                     // 102
  std::int16_t Water = 0;                    // 104
  std::int16_t Reserved2 = 0;                // 106
  std::int16_t FoodLife = 0;                 // 108
  std::int16_t FoodStamina = 0;              // 110
  std::int16_t FoodMana = 0;                 // 112
  std::int16_t PoisonCure = 0;               // 114
  std::int16_t PoisonDamage = 0;             // 116
  std::int16_t BlockMovement = 0;            // 118
  std::int16_t AllowSurfaceGrowth = 0;       // 120
  std::int16_t Light = 0;                    // 122
  std::int16_t MagicArmorLevel = 0;          // 124
  std::int16_t HoldDamage = 0;               // 126
  std::int16_t StandDamage = 0;              // 128
  std::int16_t OpenSightLine = 0;            // 130
  std::int16_t Lockable = 0;                 // 132
  std::int16_t Keyable = 0;                  // 134
  float MagicPower = 0;                      // 136
  float MagicBreakChance = 0;                // 140
  std::int16_t MagicBreakItemID = 0;         // 144
  std::int16_t MagicBreakDamage = 0;         // 146
  std::int16_t MagicWeaponDamage = 0;        // 148
  std::int16_t Stackable = 0;                // 150
  float WeaponRating = 0;                    // 152: computed for weapons and ammunition
  std::int16_t NoDrop = 0;                   // 156
  std::int16_t TwoHandWeapon = 0;            // 158
  std::int16_t Readable = 0;                 // 160
  std::int16_t StarterSkill1 = 0;            // 162
  std::int16_t IgnoreShields = 0;            // 164
  std::int16_t NoDeathDrop = 0;              // 166
  std::int16_t Group = 0;                    // 168
  std::int16_t MagicStability = 0;           // 170
  std::int16_t Forest = 0;                   // 172
  std::int16_t TotalUses = 0;                // 174
  std::int16_t Rarity = 0;                   // 176: the rune number for runes
  std::int16_t OneAllowed = 0;               // 178
  std::int16_t NoEconomyValueDrop = 0;       // 180
  std::int16_t Destroyable = 0;              // 182: another item may take its cell
  std::int16_t BreakID = 0;                  // 184
  std::int16_t BreakDurability = 0;          // 186
  std::int16_t StrengthBonus = 0;            // 188
  std::int16_t DexterityBonus = 0;           // 190
  std::int16_t QuicknessBonus = 0;           // 192
  std::int16_t IntelligenceBonus = 0;        // 194
  std::int16_t WisdomBonus = 0;              // 196
  std::int16_t BonusCount = 0;               // 198
  std::int16_t Fixable = 0;                  // 200
  std::int16_t SkillIDBonus = 0;             // 202
  std::int16_t SkillBonus = 0;               // 204
  std::int16_t TriggerID = 0;                // 206
  std::int16_t WeaponDurability = 0;         // 208
  std::int16_t ArmorDurability = 0;          // 210
  float VitaePenalty = 0;                    // 212
  std::int16_t SkillReq = 0;                 // 216
  std::int16_t Ammo = 0;                     // 218
  std::int16_t StarterQty = 0;               // 220
  std::int16_t Blood = 0;                    // 222
  std::int16_t StarterSkill2 = 0;            // 224
  std::int16_t StepOnID = 0;                 // 226
  std::int16_t PKDamage = 0;                 // 228: hurts only characters who are PK
  std::uint8_t Refract = 0;                  // 230: 1 when set
  std::uint8_t ImageType = 0;                // 231
  std::int16_t TrapEffect = 0;               // 232
  std::int16_t Invisible = 0;                // 234
  std::int16_t TraderMax = 0;                // 236
  std::int16_t AlwaysStock = 0;              // 238
  std::int16_t WeaponAL = 0;                 // 240
  std::int16_t ShieldBreak = 0;              // 242
  std::int16_t StaminaDamage = 0;            // 244
  std::int16_t NotPickupable = 0;            // 246
  std::int16_t CriticalBonus = 0;            // 248
  std::int16_t InnDoor = 0;                  // 250
  std::int16_t InnKey = 0;                   // 252
  std::int16_t Postable = 0;                 // 254
  std::int16_t WeaponDamageType = 0;         // 256
  std::int16_t CutAL = 0;                    // 258
  std::int16_t BashAL = 0;                   // 260
  std::int16_t ThrustAL = 0;                 // 262
  std::int16_t FireAL = 0;                   // 264
  std::int16_t ColdAL = 0;                   // 266
  std::int16_t ElectricAL = 0;               // 268
  std::int16_t Data1 = 0;                    // 270
  std::int16_t Data2 = 0;                    // 272
  std::int16_t Data3 = 0;                    // 274
  std::int16_t Data4 = 0;                    // 276
  std::int16_t StealthVision = 0;            // 278
  std::int16_t Reserved3 = 0;                // 280
  std::int16_t StarterSkill3 = 0;            // 282
  std::int16_t StarterSkill4 = 0;            // 284
  std::int16_t Ancient = 0;                  // 286
  std::int16_t NotContainerable = 0;         // 288
  std::int16_t SpawnMonster = 0;             // 290
  std::int16_t SpawnMonsterTimeout = 0;      // 292
  std::int16_t SpawnMonsterChance = 0;       // 294
  std::int16_t GrowthLowElevation = 0;       // 296
  std::int16_t GrowthHighElevation = 0;      // 298
  std::int16_t GrowthDeadItem = 0;           // 300
  std::int16_t Warmth = 0;                   // 302
  std::int16_t Coolness = 0;                 // 304
  FixedText SubType{10};                     // 306
  std::int16_t WarmthRadius = 0;             // 316
  std::int16_t AttackAnimation = 0;          // 318
  std::uint8_t WearImage = 0;                // 320: the look of a character wearing it
  std::uint8_t Bounce = 0;                   // 321
  std::int16_t ApartmentMarker = 0;          // 322
  std::int16_t ApartmentRenter = 0;          // 324
  std::int16_t RestGain = 0;                 // 326
  std::int16_t DynamicCycle = 0;             // 328
  std::int16_t GrowthSproutItem = 0;         // 330
  std::int16_t Reflect = 0;                  // 332
  std::int16_t FastProjectile = 0;           // 334
  std::uint8_t Explode = 0;                  // 336: 255 when set
  std::int16_t ExplodeShell = 0;             // 337
  std::int16_t GrowthDryItem = 0;            // 339
  std::int16_t GrowthWetItem = 0;            // 341
  std::int16_t FishDepth = 0;                // 343
  std::int16_t DoNotBlockPlayer = 0;         // 345: blocks monsters but lets characters through
  std::int16_t Throwable = 0;                // 347
  std::int16_t IgnoreArmor = 0;              // 349
  std::int16_t ThrowAnimation = 0;           // 351
  std::int16_t ThrowSkill = 0;               // 353
  std::int16_t ThrowSpawn = 0;               // 355
  std::int16_t ThrowSpawnQty = 0;            // 357
  std::int16_t ThrowExplode = 0;             // 359
  std::int16_t ThrowRange = 0;               // 361
  std::int16_t DayID = 0;                    // 363
  std::int16_t NiteID = 0;                   // 365
  std::int16_t ProximityID = 0;              // 367
  std::int16_t ProximityRange = 0;           // 369
  std::int16_t ProximityChangeID = 0;        // 371
  std::int16_t ProximityNegativeChangeID = 0;      // 373
  std::int16_t DropOnDeath = 0;                    // 375
  std::int16_t PlayerImageOnCarry = 0;             // 377
  float FastProcess = 0;                           // 379
  BoundedArray<std::int16_t, 1, 5> ExcludeItem{};  // 383
  std::int16_t MoveDirection = 0;                  // 393
  std::int16_t MoveTrail = 0;                      // 395
  std::int16_t AmbientSound = 0;                   // 397
  std::int16_t ItemSpawn = 0;                      // 399
  std::int16_t ItemSpawnDelta = 0;                 // 401
  std::int16_t Knockout = 0;                       // 403
  std::int16_t DeleteOnDeath = 0;                  // 405
  std::int16_t ExplodeOnMove = 0;                  // 407
  std::int16_t EssenceSteal = 0;                   // 409
  std::uint8_t GrowthSproutChance = 0;             // 411
  std::uint8_t GrowthDeathChance = 0;              // 412
  std::int16_t Meat = 0;                           // 413
  std::int16_t CTF = 0;                            // 415
  std::int16_t Artifact = 0;                       // 417
  std::int16_t Terrain = 0;                        // 419: terrain of the last TERRAIN= line
  std::int16_t PoisonRate = 0;                     // 421
  std::int16_t Equalizer = 0;                      // 423
  std::int16_t ProximityID2 = 0;                   // 425
  std::int16_t ProximityID3 = 0;                   // 427
  std::uint8_t ProfileBonus = 0;                   // 429: 1 when set
  std::array<std::uint8_t, 10> Reserved4{};        // 430..439

  bool operator==(const ItemDef&) const = default;
};

extern CheckedTable<ItemDef> ItemDefs;
// The definition of number n, or an all-zero (undefined) one for a number
// outside the table: a stray number in a record reads as no definition.
const ItemDef& ItemDefOrBlank(int n);

// The items of one terrain type that world content places on it.
struct TerrainItemList {
  std::int16_t Count = 0;
  BoundedArray<std::int16_t, 1, 50> ItemID{};  // 0 = free entry
  BoundedArray<std::int16_t, 1, 50> Weight{};
  BoundedArray<std::int16_t, 1, 50> MaxCopies{};
  BoundedArray<std::int16_t, 1, 50> Spread{};

  bool operator==(const TerrainItemList&) const = default;
};

// One list per terrain type 1..last, numbered as Settings.TerrainTypes, and
// the sum of each list's weights.
extern CheckedTable<TerrainItemList> TerrainItemLists;
extern CheckedTable<std::int16_t> TerrainItemWeights;

// Lists built from the definitions after every load, in ascending definition
// number unless said otherwise. Totals are sums of ItemDef.Rarity.
struct ItemDefLists {
  std::vector<std::int16_t> MoneyItems;  // by Value, smallest first
  std::vector<std::int16_t> EarthItems;
  std::vector<std::int16_t> RareEarthItems;
  std::int32_t EarthRarityTotal = 0;
  std::vector<std::int16_t> ForestItems;
  std::vector<std::int16_t> OreItems;  // artifacts and ores; an ore artifact twice
  std::int32_t OreRarityTotal = 0;     // of the ORE entries only
  std::int16_t CommonOreIndex = -1;    // position of the most common ore; -1 none
  std::vector<std::int16_t> FishShallow, FishMedium, FishDeep;
  std::int32_t FishShallowTotal = 0, FishMediumTotal = 0, FishDeepTotal = 0;
  std::vector<std::int16_t> BloodItems;  // by Blood, smallest first
  std::vector<std::int16_t> RuneItems;   // position = rune number
  std::int16_t GoldItemID = 0;
  std::int16_t FireItemID = 0;
  std::int16_t RuinsItemID = 0, GarbageItemID = 0;
  std::int16_t GraniteRockItemID = 0, DirtPileItemID = 0, CoalItemID = 0, CopperOreItemID = 0, SilverOreItemID = 0,
               IronOreItemID = 0, GoldOreItemID = 0, TurquoiseItemID = 0;

  bool operator==(const ItemDefLists&) const = default;
};
extern ItemDefLists ItemLists;

// The lists under the names the rest of the game reads them by.
inline std::vector<std::int16_t>& MoneyItems = ItemLists.MoneyItems;
inline std::vector<std::int16_t>& EarthItems = ItemLists.EarthItems;
inline std::vector<std::int16_t>& RareEarthItems = ItemLists.RareEarthItems;
inline std::int32_t& EarthRarityTotal = ItemLists.EarthRarityTotal;
inline std::vector<std::int16_t>& ForestItems = ItemLists.ForestItems;
inline std::vector<std::int16_t>& OreItems = ItemLists.OreItems;
inline std::int32_t& OreRarityTotal = ItemLists.OreRarityTotal;
inline std::int16_t& CommonOreIndex = ItemLists.CommonOreIndex;
inline std::vector<std::int16_t>& FishShallow = ItemLists.FishShallow;
inline std::vector<std::int16_t>& FishMedium = ItemLists.FishMedium;
inline std::vector<std::int16_t>& FishDeep = ItemLists.FishDeep;
inline std::int32_t& FishShallowTotal = ItemLists.FishShallowTotal;
inline std::int32_t& FishMediumTotal = ItemLists.FishMediumTotal;
inline std::int32_t& FishDeepTotal = ItemLists.FishDeepTotal;
inline std::vector<std::int16_t>& BloodItems = ItemLists.BloodItems;
inline std::vector<std::int16_t>& RuneItems = ItemLists.RuneItems;
inline std::int16_t& GoldItemID = ItemLists.GoldItemID;
inline std::int16_t& FireItemID = ItemLists.FireItemID;
inline std::int16_t& RuinsItemID = ItemLists.RuinsItemID;
inline std::int16_t& GarbageItemID = ItemLists.GarbageItemID;
inline std::int16_t& GraniteRockItemID = ItemLists.GraniteRockItemID;
inline std::int16_t& DirtPileItemID = ItemLists.DirtPileItemID;
inline std::int16_t& CoalItemID = ItemLists.CoalItemID;
inline std::int16_t& CopperOreItemID = ItemLists.CopperOreItemID;
inline std::int16_t& SilverOreItemID = ItemLists.SilverOreItemID;
inline std::int16_t& IronOreItemID = ItemLists.IronOreItemID;
inline std::int16_t& GoldOreItemID = ItemLists.GoldOreItemID;
inline std::int16_t& TurquoiseItemID = ItemLists.TurquoiseItemID;

// Fresh start: no definitions, no terrain lists, every list empty.
void modItem_Reset_Defs();

// Reads item.ini (Reload 0 at start-up, which also makes an empty item pool)
// and builds the definitions and every list anew; they replace the running
// ones only when the whole file was read. False when the read failed: the
// error is logged and the running tables stay.
bool modItem_Init(std::int16_t Reload);
